// What one request to the server, and its reply, consist of.
#pragma once

#include "rpc/CommandBase.h"

namespace RPC::Batch {

/// The device and the session. `Time` is the local wall-clock time in seconds since 1970.
struct Payload {
    QFN::PBString DModel;
    QFN::PBString SysMem;
    QFN::PBString GDevice;
    QFN::PBString GName;
    QFN::PBString GVendor;
    QFN::PBString GVendorId;
    QFN::PBString GDeviceVersion;
    QFN::PBString GMem;
    QFN::PBString Os;
    QFN::PBString Cpu;
    QFN::PBString CpuType;
    QFN::PBString Platform;
    QFN::PBString Tz;
    QFN::PBString BundleIdentifier;
    QFN::PBString BundleVersion;
    QFN::PBString BundleDisplayName;
    QFN::PBString BuildNumber;
    QFN::PBString Language;
    QFN::PBString Country;
    QFN::PBString Uid;
    QFN::PBString DeviceUid;
    QFN::PBString Session;
    QFN::PBString Time;
    QFN::PBString DName;
    QFN::PBString AdvertisingId;
    bool IsDebug = false;
    int TzOffset = 0;
};
QFN_RECORD(Payload);

/// The messages by their commands' names. A decoded entry may hold null, or a message of any class.
struct CommandBatch : Command::CommandBase {
    QFN::OrderedMap<std::string, std::shared_ptr<Command::CommandBase>> Commands;
    std::optional<struct Payload> Payload;
};
QFN_RECORD(CommandBatch);

}  // namespace RPC::Batch
