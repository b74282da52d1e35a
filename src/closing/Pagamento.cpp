/*
 * Runs the payment command: it checks the operator's right, shows the payment start dialog for the
 * table, then opens the closing dialog for the chosen comanda once that comanda exists and its
 * pre-bill rule is met. PagaComanda sets null CLIENTE columns to 0 and empties JuntaMesa before
 * anything else. It also stores the chosen name in CodigoEscolhido and *mesaPaga before
 * FechaComanda runs.
 */
#include "closing/Pagamento.h"

#include "closing/FormFecCom.h"
#include "closing/FormRecDin.h"
#include "foundation/Config.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// fechasim.INI: a comanda must be pre-billed first unless its line 0 says otherwise.
bool PreContaExigida()
{
    const QString arq = QStringLiteral("fechasim.INI");
    return !ExisteConfig(arq) || LeConfig(arq, 0).trimmed() == QStringLiteral("S");
}

}  // namespace

bool PagaComanda(QWidget* parent, const QString& mesa, QString* mesaPaga)
{
    Logon->Executa(QStringLiteral("update cabmesa set cliente = 0 where cliente is null"));
    JuntaMesa.clear();
    if (TemAcesso(AcessoOperador, 32) != QStringLiteral("S")) {
        Dialogs::Notice(QStringLiteral("  Função não autorizada...  "));
        return false;
    }

    QString nome;
    {
        TFormRecDin rec(parent);
        rec.Edit7->setText(mesa);
        // Escape (or the close box) cancels the payment: nothing more opens.
        if (Modal::Run(rec) != QDialog::Accepted)
            return false;
        nome = rec.Edit7->text().trimmed();
    }
    // A blank name becomes "0", which FechaComanda refuses either as not found or with the
    // close-the-table-first notice.
    if (nome.isEmpty())
        nome = QStringLiteral("0");
    CodigoEscolhido = nome;
    if (mesaPaga)
        *mesaPaga = nome;
    FechaComanda(parent, nome);
    return true;
}

void FechaComanda(QWidget* parent, const QString& nome)
{
    const ComandaFechamento c = LeComandaFechamento(nome, *Logon);
    if (!c.existe) {
        Dialogs::Notice(QStringLiteral("|     Comanda não Localizada      |"));
        return;
    }
    // Payment is allowed when no pre-bill is required, when the header has STATUS 1 (pre-billed),
    // or when bit 16 of OpcoesSCC5 is set.
    const bool liberada =
        !PreContaExigida() || c.status == 1 || TemAcesso(OpcoesSCC5, 16) == QStringLiteral("S");
    if (!liberada || nome == QStringLiteral("0")) {
        Dialogs::Notice(QStringLiteral("   Fechar Primeiro a mesa....    "));
        return;
    }
    QString nomeCliente;
    if (const auto cli = LeClienteFechamento(c.cliente, *Logon))
        nomeCliente = cli->nome;

    TFormFecCom f(parent);
    f.Edit2->setText(c.cliente);
    f.Label24->setText(nome + QStringLiteral(" - ") + nomeCliente.left(15));
    f.Edit27->setText(nome);
    Modal::Run(f);
}
