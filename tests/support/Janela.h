#pragma once
#include <QWidget>

// Shows a window as the active one, so that keys and focus reach it: true once its
// platform window is active, as QTest::qWaitForWindowActive answers, but checked
// after every round of events instead of after 10 ms sleeps (the offscreen
// platform activates a window in the round after it is asked to). False at once
// when the window is hidden meanwhile.
bool AtivaJanela(QWidget& w, int limiteMs = 5000);
