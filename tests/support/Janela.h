#pragma once
#include <QWidget>

// Shows a window as the active one, so that keys and focus reach it: true once its
// platform window is active, as QTest::qWaitForWindowActive answers, but checked
// after every round of events instead of after 10 ms sleeps (the offscreen
// platform activates a window in the round after it is asked to). False at once
// when the window is hidden meanwhile.
bool AtivaJanela(QWidget& w, int limiteMs = 5000);

class QTimer;
// Waits, running events, until the timer has gone off and stopped: a window's own
// first step, run a moment after it opens, done however late a loaded machine runs
// it. False when it still waits after `limiteMs`.
bool EsperaTimer(const QTimer& timer, int limiteMs = 30000);
