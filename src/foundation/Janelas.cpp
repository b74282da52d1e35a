/*
 * Keeps two registries of window openers, keyed by the upper-cased class name, so registering and
 * opening ignore case. One table holds openers that take only a parent; the other holds openers
 * that also take texts to fill in first. AbreCom falls back to the plain table, and Existe and
 * Registradas look at both. RegistraTodas fills both tables once.
 */
#include "foundation/Janelas.h"

#include "foundation/Cadastro.h"

#include <QHash>

namespace Janelas {

namespace {
// A function-local static is built on first use, so subsystems can register from any translation
// unit without depending on the order in which statics are initialised.
QHash<QString, Abridor>& Todas()
{
    static QHash<QString, Abridor> all;
    return all;
}
QHash<QString, AbridorCom>& ComCampos()
{
    static QHash<QString, AbridorCom> all;
    return all;
}
}  // namespace

void RegistraCom(const QString& classe, AbridorCom abre) { ComCampos().insert(classe.toUpper(), std::move(abre)); }

bool AbreCom(const QString& classe, QWidget* parent, const QStringList& campos)
{
    auto it = ComCampos().find(classe.toUpper());
    // An empty std::function counts as no opener. For example, "TFormKitItens" registered only by
    // Registra would open through Abre without its texts.
    if (it == ComCampos().end() || !*it)
        return Abre(classe, parent);
    (*it)(parent, campos);
    return true;
}

void Registra(const QString& classe, Abridor abre) { Todas().insert(classe.toUpper(), std::move(abre)); }

bool Existe(const QString& classe) { return Todas().contains(classe.toUpper()) || ComCampos().contains(classe.toUpper()); }

QStringList Registradas()
{
    // A class registered in both tables is listed twice after the join. Sorting places the copies
    // together, and removeDuplicates keeps one.
    QStringList nomes = Todas().keys() + ComCampos().keys();
    nomes.sort();
    nomes.removeDuplicates();
    return nomes;
}

bool Abre(const QString& classe, QWidget* parent)
{
    auto it = Todas().find(classe.toUpper());
    if (it == Todas().end() || !*it)
        return false;
    (*it)(parent);
    return true;
}

void RegistraTodas()
{
    static bool done = false;
    if (done)
        return;
    // The flag is set before any registration runs, so a nested call made during registration also
    // returns at once.
    done = true;
    // Every window's preset fields follow the one select-on-entry rule.
    Cadastro::InstalaEntradaGeral();
    RegistraJanelasFoundation();
    RegistraJanelasService();
    RegistraJanelasClosing();
    RegistraJanelasDelivery();
    RegistraJanelasFinance();
    RegistraJanelasStockReports();
    RegistraJanelasAuditoria();
}

}  // namespace Janelas
