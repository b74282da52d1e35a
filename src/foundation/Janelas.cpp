#include "foundation/Janelas.h"

#include <QHash>

namespace Janelas {

namespace {
QHash<QString, Abridor>& Todas()
{
    static QHash<QString, Abridor> all;
    return all;
}
}  // namespace

void Registra(const QString& classe, Abridor abre) { Todas().insert(classe.toUpper(), std::move(abre)); }

bool Existe(const QString& classe) { return Todas().contains(classe.toUpper()); }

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
    done = true;
    RegistraJanelasFoundation();
    RegistraJanelasService();
    RegistraJanelasClosing();
    RegistraJanelasDelivery();
    RegistraJanelasFinance();
    RegistraJanelasStockReports();
}

}  // namespace Janelas
