#pragma once
#include "foundation/Logon.h"

#include <QRandomGenerator>
#include <QString>
#include <QThread>
#include <algorithm>
#include <functional>

// Runs `passo`, a step that opens and commits its own transaction; when another
// terminal's commit on the same rows made it conflict, runs it again, and the new
// transaction then sees that commit. Two terminals retrying at once would only meet
// again, so each retry first waits a random while, longer each time (at most
// 32 ms): a terminal writing the same row in a loop practically never starves
// the other. Answers what the step answers (a refusal, or empty).
// Throws SqlError.
inline QString RepeteEmConflito(const std::function<QString()>& passo)
{
    for (int tentativa = 1;; ++tentativa) {
        try {
            return passo();
        } catch (const SqlError& e) {
            if (!e.IsConflict() || tentativa >= 50)
                throw;
            QThread::usleep(QRandomGenerator::global()->bounded(1000u << std::min(tentativa, 5)));
        }
    }
}

// Runs `escrita` in one transaction and commits it, again on a conflict as above.
// Throws SqlError.
inline void TransacaoRepetida(TLogon& logon, const std::function<void()>& escrita)
{
    RepeteEmConflito([&] {
        Transacao t(logon);
        escrita();
        t.Commit();
        return QString();
    });
}
