#pragma once

#include "base/Enum.h"

namespace QFN {

/// What a log line is about.
QFN_FLAGS(LogCat, int64_t, General = 1LL << 1, City = 1LL << 2, WorldCity = 1LL << 3, LogWatch = 1LL << 4,
          Poi = 1LL << 5, Config = 1LL << 6, Store = 1LL << 7, FileLogger = 1LL << 8, Social = 1LL << 9,
          Rpc = 1LL << 10, Tutorial = 1LL << 11, Gacha = 1LL << 12, Iap = 1LL << 13, Profile = 1LL << 14,
          Quest = 1LL << 15, AsyncCommand = 1LL << 16, Login = 1LL << 17, Match3 = 1LL << 18, Ui = 1LL << 19,
          AssetBundle = 1LL << 20, Notification = 1LL << 21, Player = 1LL << 22, Wallet = 1LL << 23,
          CoreViews = 1LL << 24, Resources = 1LL << 25, Narrative = 1LL << 26, Analytics = 1LL << 27, Input = 1LL << 28,
          Skeleton = 1LL << 29, ScriptActions = 1LL << 30, Lua = 1LL << 31, Globe = 1LL << 32,
          QueueAbleAction = 1LL << 33, SimpleAction = 1LL << 34, DailyEvent = 1LL << 35, Audio = 1LL << 36,
          CrashService = 1LL << 37, Hud = 1LL << 38, Modals = 1LL << 39, HelpDesk = 1LL << 40, Ads = 1LL << 41,
          DeepLink = 1LL << 42, Events = 1LL << 43, Vibration = 1LL << 44, Reward = 1LL << 45,
          All = 1152921504606846975);

}  // namespace QFN
