/*
 * Plays two games in turn by quitting the one in front and starting the other on its own data
 * folder. A kill is built from a snapshot: the folder is copied at the moment of the kill, the
 * game is quit in the ordinary way, and the snapshot then replaces whatever the quitting wrote.
 * UseDevice starts the same device again from that folder.
 */
#include "support/TwoDevices.h"

#include "account/login/AccountManager.h"
#include "account/signin/PlatformManager.h"
#include "account/signin/SignInClients.h"
#include "core/device/MultiDevice.h"

namespace QFN {
namespace {

void CopyFolder(const Path& from, const Path& to) {
    std::filesystem::remove_all(to);
    std::filesystem::create_directories(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

}  // namespace

TwoDevices::TwoDevices() {
    options.server = proxy.Url();
    proxy.gameKilled = [this] { CopyDisk(); };
    SignInClients::SetAccountChooser([](std::string_view) { return SignInClients::Entry{"ada", "ada's password"}; });
    UseDevice(0);
}

TwoDevices::~TwoDevices() {
    Quit();
    SignInClients::SetAccountChooser({});
}

const Path& TwoDevices::FolderOf(int device) const { return device == 0 ? dataFolder.path : otherFolder.path; }

void TwoDevices::UseDevice(int device) {
    Quit();
    _device = device;
    options.engine.dataDir = FolderOf(device);
    Start();
    Pass(1);
    AccountManager::UpdateUserProfile();
    // The flag is set on the first visit, so later starts, those after a kill included, return
    // here without another sign-in.
    if (std::exchange(_isSignedIn[device], true)) return;
    Resolve<AccountManager>().LoginPlatformAndRestart(AccountType::Facebook);
    Await("the restart of the sign-in", [app = Ref<AppController>(&App())] { return !app; });
    Start();
    Pass(1);
    AccountManager::UpdateUserProfile();
    if (_uid.empty()) _uid = MultiDevice::GetUserId();
    EXPECT_EQ(MultiDevice::GetUserId(), _uid) << "both devices play the account's game";
}

void TwoDevices::CopyDisk() { CopyFolder(FolderOf(_device), _disk.path); }

void TwoDevices::Bury() {
    Quit();
    CopyFolder(_disk.path, FolderOf(_device));
    proxy.Revive();
}

void TwoDevices::KillGame() {
    // The copy has to come before the cut-off and the quit, or the restored disk could hold what
    // the game wrote afterwards.
    CopyDisk();
    proxy.CutOffGame();
    Bury();
    UseDevice(_device);
}

void TwoDevices::AwaitFault(std::string_view what) {
    Await(what, [this] { return proxy.HasStruck(); });
}

void TwoDevices::KillGameAfter(const std::string& name, const std::function<void()>& send) {
    proxy.Arm(name, ServerProxy::Fault::KillGame);
    if (send) send();
    AwaitFault(name);
    Bury();
    UseDevice(_device);
}

}  // namespace QFN
