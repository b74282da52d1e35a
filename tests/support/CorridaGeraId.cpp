/*
 * Races two terminals on one database. doOutro writes on a second thread's connection inside an
 * open transaction, and meu runs here only after that write. The transaction stays open until a
 * third, watching connection sees an active statement from another attachment whose text contains
 * espera, or until meu has returned. The result reports whether the other side wrote and whether
 * that wait was seen.
 */
#include "support/CorridaGeraId.h"

#include <atomic>
#include <chrono>
#include <thread>

CorridaGeraId CorreNoGeraId(const QString& banco, const std::function<void(TLogon&)>& doOutro,
                            const std::function<void()>& meu, const QString& espera)
{
    // 0 while the thread connects and writes, 1 after doOutro, -1 if either connection fails. The
    // caller polls it, so meu never runs before the other write.
    std::atomic<int> passo{0};
    std::atomic<bool> terminou{false}, esperou{false};
    std::thread outro([&] {
        TLogon l, olho;
        if (!l.Conecta(banco) || !olho.Conecta(banco)) {
            passo = -1;
            return;
        }
        const QVariant deste = l.Valor("select current_connection from rdb$database");
        {
            Transacao tr(l);
            doOutro(l);
            passo = 1;
            // Held open until the other save waits for it (or has ended without waiting).
            while (!terminou
                   && olho.Valor("select count(*) from MON$STATEMENTS where MON$STATE = 1 and "
                                 "MON$ATTACHMENT_ID not in (current_connection, ?) and MON$SQL_TEXT containing ?",
                                 {deste, espera})
                              .toInt()
                          == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // True only when the loop ended because the waiting statement was seen.
            esperou = !terminou;
            tr.Commit();
        }
        olho.Desconecta();
        l.Desconecta();
    });
    while (passo == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (passo == 1)
        meu();
    // Lets the poll end even if meu never waited, so join cannot hang.
    terminou = true;
    outro.join();
    return {passo == 1, esperou};
}
