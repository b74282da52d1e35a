#pragma once
#include "foundation/Logon.h"

#include <QString>
#include <functional>

// Two terminals giving out new records at once: `doOutro` writes on a second
// connection to `banco`, in a transaction held open until a statement of this
// connection waits on GeraID (or `meu`, run here meanwhile, has ended), and then
// commits.
struct CorridaGeraId {
    bool outroEscreveu = false;  // the second connection opened and wrote
    bool esperou = false;        // `meu` waited for the other's commit
};
CorridaGeraId CorreNoGeraId(const QString& banco, const std::function<void(TLogon&)>& doOutro,
                            const std::function<void()>& meu);
