// Resource numbers of TrundleAgent.
#pragma once

#define IDS_TITLE 1
#define IDS_CLASS 2
#define IDI_TRUNDLE 5
#define IDI_TRUNDLE_PAUSED 6  // the notification-area icon while paused
