/*
 * Turns the JSON answers of the face recognition into typed records. ReadAnswer parses the text,
 * Known strips the fields that the record type lacks, the codec builds the record from what is
 * left, and MarkCandidates goes back to the unstripped data to note which images named candidates.
 * The field lists supply the names by which Known filters. Malformed answers come back as an empty
 * optional.
 */
#include "world/poi/selfie/ArtSelfieRecords.h"

#include "base/Data.h"
#include "codec/Reflection.h"
#include "codec/Table.h"

namespace QFN::ArtSelfie {

QFN_FIELDS(Candidate, (1, confidence), (2, enrollment_timestamp), (3, face_id), (4, subject_id));
QFN_FIELDS(Transaction, (1, confidence), (2, quality), (3, enrollment_timestamp), (4, eyeDistance), (5, height),
           (6, width), (7, yaw), (8, pitch), (9, roll), (10, topLeftX), (11, topLeftY), (12, face_id),
           (13, gallery_name), (14, status), (15, subject_id));
QFN_FIELDS(Gender, (1, femaleConfidence), (2, maleConfidence), (3, type));
QFN_FIELDS(AttributesData, (1, age), (2, gender), (3, asian), (4, black), (5, hispanic), (6, white), (7, other),
           (8, glasses), (9, lips));
QFN_FIELDS(FaceData, (1, face_id), (2, attributes), (3, confidence), (4, quality), (5, yaw), (6, pitch), (7, roll),
           (8, height), (9, width), (10, eyeDistance), (11, leftEyeCenterX), (12, leftEyeCenterY),
           (13, rightEyeCenterX), (14, rightEyeCenterY), (15, chinTipX), (16, chinTipY), (17, topLeftX),
           (18, topLeftY));
QFN_FIELDS(ImageItem, (1, candidates), (2, transaction), (3, faces), (4, hasCandidates));
QFN_FIELDS(RecognizeRequestResult, (1, images));
QFN_FIELDS(DetectRequestResult, (1, images));
QFN_FIELDS(ViewGalleryRequestResult, (1, subject_ids));
QFN_FIELDS(ListGalleryRequestResult, (1, gallery_ids));

std::string Gender::ToString() const { return fmt::format("{}:{}-{}", type, femaleConfidence, maleConfidence); }

bool Gender::IsMatch(const Gender& a, const Gender& b) {
    return a.type == b.type || (a.femaleConfidence > a.maleConfidence && b.femaleConfidence > b.maleConfidence);
}

bool DetectRequestResult::IsValidGenderData() const {
    // Looks at the first face of the first image alone; the tests run from left to right, so each
    // one guards the access in the next.
    return !images.empty() && !images[0].faces.empty() && images[0].faces[0].attributes &&
           images[0].faces[0].attributes->gender;
}

namespace {

/// Keeps the fields that the record knows, so that an answer with more of them still reads.
Data Known(const Codec::ValueType& type, const Data& data) {
    // An optional is judged by the type it wraps.
    if (type.kind == Codec::Kind::Optional) return Known(*type.element, data);
    if (type.kind == Codec::Kind::List) {
        // A value of the wrong shape is passed on unchanged, which leaves the verdict to the
        // codec.
        if (!data.IsList()) return data;
        Data::List kept;
        for (const Data& item : data.AsList()) kept.push_back(Known(*type.element, item));
        return kept;
    }
    if (type.kind != Codec::Kind::Record || !data.IsMap()) return data;
    const Codec::RecordType& record = type.record();
    Data::Map kept;
    // Works down through nested records and lists. Read as a RecognizeRequestResult, {"images":
    // [], "extra": 1} keeps images and loses extra.
    for (const auto& [key, value] : data.AsMap())
        if (const Codec::Field* field = record.FindField(key)) kept[key] = Known(*field->type, value);
    return kept;
}

/// Marks each image whose answer named its candidates.
void MarkCandidates(const Data& data, auto& result) {
    // The gallery answers have no images, so for them this compiles to nothing.
    if constexpr (requires { result.images; }) {
        const Data* images = data.IsMap() ? data.Find("images") : nullptr;
        if (!images || !images->IsList()) return;
        // Images are matched by position, with both lengths checked.
        for (size_t i = 0; i < images->AsList().size() && i < result.images.size(); ++i) {
            const Data& image = images->AsList()[i];
            // Tells an empty list from a missing one: "candidates": [] gives true, an absent key
            // gives false. It replaces whatever value the answer itself carried for this field.
            result.images[i].hasCandidates = image.IsMap() && image.Find("candidates") != nullptr;
        }
    }
}

}  // namespace

template <class T>
std::optional<T> ReadAnswer(std::string_view json) {
    const std::optional<Data> data = Data::FromJson(json);
    // Text that does not parse and JSON whose top level is not an object both end here.
    if (!data || !data->IsMap()) return std::nullopt;
    try {
        T result = Codec::FromData<T>(Known(Codec::ValueTypeOf<T>, *data));
        MarkCandidates(*data, result);
        return result;
    } catch (const DataError&) {
        return std::nullopt;
    }
}

// The template's body is in this source file, so each answer type used elsewhere needs its
// instantiation here; a new one without it would fail to link.
template std::optional<RecognizeRequestResult> ReadAnswer(std::string_view);
template std::optional<DetectRequestResult> ReadAnswer(std::string_view);
template std::optional<ViewGalleryRequestResult> ReadAnswer(std::string_view);
template std::optional<ListGalleryRequestResult> ReadAnswer(std::string_view);

}  // namespace QFN::ArtSelfie
