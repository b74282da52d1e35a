#pragma once
#include "foundation/Logon.h"

#include <QString>
#include <functional>

// Two terminals writing at once: `doOutro` writes on a second connection to
// `banco`, in a transaction held open until a statement of this connection whose
// text contains `espera` waits (GeraID: two terminals giving out new records), or
// `meu`, run here meanwhile, has ended; and then commits.
struct CorridaGeraId {
    bool outroEscreveu = false;  // the second connection opened and wrote
    bool esperou = false;        // `meu` waited for the other's commit
};
CorridaGeraId CorreNoGeraId(const QString& banco, const std::function<void(TLogon&)>& doOutro,
                            const std::function<void()>& meu, const QString& espera = QStringLiteral("GeraID"));

// While it lives the global Logon is `terminal`: the windows opened and the writes
// run meanwhile are another terminal's, on that terminal's own connection.
class NoTerminal {
public:
    explicit NoTerminal(TLogon& terminal) : antes_(Logon) { Logon = &terminal; }
    ~NoTerminal() { Logon = antes_; }
    NoTerminal(const NoTerminal&) = delete;
    NoTerminal& operator=(const NoTerminal&) = delete;

private:
    TLogon* antes_;
};
