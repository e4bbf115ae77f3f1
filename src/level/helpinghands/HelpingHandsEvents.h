// What the helping-hands picture tells the board, the panels and the lessons around it.
#pragma once

#include "core/events/Events.h"

namespace QFN {

/// The picture's reveal time is over.
QFN_EVENT(HelpingHandsContentRevealFinishedEvent);
/// The picture's end buttons are on screen.
QFN_EVENT(HelpingHandsContentButtonsRevealedEvent);
/// The picture has made room for itself: the board slides aside, and the panels that it covers stop answering.
QFN_EVENT(HelpingHandsAnimateGridEvent);

}  // namespace QFN
