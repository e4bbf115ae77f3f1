/*
 * Gives the field numbers of a batch and of the device and session data sent with it.
 */
#include "rpc/CommandBatch.h"

#include "codec/Table.h"

namespace RPC::Batch {

QFN_FIELDS(Payload, (1, DModel), (2, SysMem), (3, GDevice), (4, GName), (5, GVendor), (6, GVendorId),
           (7, GDeviceVersion), (8, GMem), (9, Os), (10, Cpu), (11, CpuType), (12, Platform), (13, Tz),
           (14, BundleIdentifier), (15, BundleVersion), (16, BundleDisplayName), (17, BuildNumber), (18, Language),
           (19, Country), (20, Uid), (21, DeviceUid), (22, Session), (23, Time), (24, DName), (25, AdvertisingId),
           (26, IsDebug), (27, TzOffset));
// Numbers 1 and 2 belong to this class's own table and are separate from Id and TimeCreated, which
// hold the same numbers in the base.
QFN_FIELDS(CommandBatch, Extends<Command::CommandBase>(), (1, Commands, StrictMap), (2, Payload));

}  // namespace RPC::Batch
