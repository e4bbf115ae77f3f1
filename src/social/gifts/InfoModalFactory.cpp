/*
 * Prepares the texts of the gift pop-ups once, in the constructor, and shows the one for a reached
 * gift limit. Callers read the texts of the other types through DataOf.
 */
#include "social/gifts/InfoModalFactory.h"

#include "core/localization/ILocalizationManager.h"
#include "ui/framework/actions/GenericModal.h"
#include "ui/framework/modals/IModalsBuilder.h"

namespace QFN {
namespace {

// The rows may stand in any order, as each is stored by its type's value. A type without a row
// would show empty texts, and a fifth type also needs a larger array, or the checked access
// throws.
constexpr std::tuple<InfoModalType, const char*, const char*> Texts[] = {
    {InfoModalType::AskActionSuccess, "GIFT_ASK_MODAL_TITLE", "GIFT_ASK_MODAL_MESSAGE"},
    {InfoModalType::SendActionSuccess, "GIFT_SEND_MODAL_TITLE", "GIFT_SEND_MODAL_MESSAGE"},
    {InfoModalType::AcceptActionSuccess, "GIFT_ACCEPT_MODAL_TITLE", "GIFT_ACCEPT_MODAL_MESSAGE"},
    {InfoModalType::GiftActionFail, "GIFT_LIMIT_REACHED_MODAL_TITLE", "GIFT_LIMIT_REACHED_MODAL_MESSAGE"},
};

}  // namespace

InfoModalFactory::InfoModalFactory(IModalsBuilder& modalsBuilder, const ILocalizationManager& localization)
    : _modalsBuilder(modalsBuilder) {
    for (const auto& [type, title, message] : Texts)
        _modalConfig.at(ToUnderlying(type)) = {localization.getLocalizedText(title),
                                               localization.getLocalizedText(message)};
}

void InfoModalFactory::ShowFailActionModal(Callback callback) {
    const InfoModalData& data = DataOf(InfoModalType::GiftActionFail);
    const auto modal = _modalsBuilder.CreateModalView<GenericModalController>(ModalsType::GenericModal);
    // Without a modal the callback is dropped uncalled.
    if (!modal) return;
    modal->SetupWithOkAndClose(data.TitleLocalizationUid, data.MessageLocalizationUid, std::move(callback), true);
    modal->ShowModal(ShowMode::Immediate);
}

}  // namespace QFN
