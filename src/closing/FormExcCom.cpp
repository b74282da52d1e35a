/*
 * Deletes a whole comanda. The typed name is normalised, and its header is read to warn about any
 * advance payment. ExcluiComanda then performs the deletion and reports a state, and only on
 * success is the deletion note shown and the window accepted. Operador is taken from NomeLiberador
 * when the window is built.
 */
#include "closing/FormExcCom.h"

#include "closing/Campos.h"
#include "closing/ComandaOps.h"
#include "closing/RegistroVenda.h"
#include "foundation/Cadastro.h"
#include "foundation/FormVisao.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormExcCom::TFormExcCom(QWidget* parent) : QDialog(parent), Operador(NomeLiberador)
{
    setWindowTitle(QStringLiteral("Excluir Comanda"));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Edit2 = new QLineEdit(this);
    Maiusculas(Edit2);
    Label6 = new QLabel(this);
    Edit1 = new QLineEdit(this);
    form->addRow(QStringLiteral("Comanda"), Edit2);
    form->addRow(QStringLiteral("Garçon"), Label6);
    form->addRow(QStringLiteral("Motivo"), Edit1);
    lay->addLayout(form);
    RadioGroup1 = new Cadastro::RadioGroup(QStringLiteral("Imprimir itens da comanda"),
                                           {QStringLiteral("Sim"), QStringLiteral("Não")}, 2, this);
    // Starts on "Não", so the note leaves out the items unless the user chooses otherwise.
    RadioGroup1->SetItemIndex(1);
    lay->addWidget(RadioGroup1);
    BitBtn2 = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtn1 = new QPushButton(QStringLiteral("Retornar"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn2);
    botoes->addWidget(BitBtn1);
    lay->addLayout(botoes);

    EnterMoveFoco(Edit2, Edit1);
    EnterMoveFoco(Edit1, BitBtn2);
    // Leaving the comanda field rewrites it in uppercase, normalised by MesaDigitada.
    AoSair(Edit2, this, [this] { Edit2Exit(); });
    connect(BitBtn2, &QPushButton::clicked, this, &TFormExcCom::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormExcCom::BitBtn1Click);
}

void TFormExcCom::Edit2Exit()
{
    Edit2->setText(MesaDigitada(Edit2->text().toUpper()));
}

void TFormExcCom::BitBtn2Click()
{
    // Normalised again here, so the name used is the normalised one even if the field was never
    // left.
    Edit2Exit();
    const QString mesa = Edit2->text();
    const QString motivo = Edit1->text();
    ResultadoExclusao r;
    try {
        const auto cab = LeCabecalho(mesa, *Logon);
        if (!cab) {
            Dialogs::Notice(kComandaNaoLocalizada);
            Edit2->setFocus();
            return;
        }
        // Deleting a comanda gives the money paid in advance on it back from the drawer: say so first.
        if (!cab->antecipado.IsZero()) {
            QString texto = QStringLiteral("Esta comanda tem pagamento antecipado de ") + cab->antecipado.Format(2);
            if (!cab->formaAntecipado.trimmed().isEmpty())
                texto += QStringLiteral(" (") + cab->formaAntecipado.trimmed() + ')';
            texto += QStringLiteral(".\nEle sera devolvido em dinheiro.\nDeseja excluir a comanda assim mesmo ?");
            // Declining returns here, so nothing is deleted.
            if (!Dialogs::Ask(texto, QStringLiteral("Excluir"), false))
                return;
        }
        // The amount the user was warned about is passed along; if a different amount is found at
        // deletion, the call returns AntecipadoMudou with nothing deleted.
        r = ExcluiComanda(mesa, motivo, Operador, cab->antecipado, *Logon);
    } catch (const SqlError& e) {
        // A conflict with a concurrent write shows kGravadoAoMesmoTempo instead of the database
        // text.
        Dialogs::Error(e.IsConflict() ? Cadastro::kGravadoAoMesmoTempo : e.Text());
        return;
    }
    if (r.estado == Exclusao::NaoLocalizada) {
        Dialogs::Notice(kComandaNaoLocalizada);
        return;
    }
    if (r.estado == Exclusao::CaixaFechado) {
        Dialogs::Notice(kCaixaFechadoVenda);
        return;
    }
    if (r.estado == Exclusao::AntecipadoMudou) {
        Dialogs::Notice(QStringLiteral("  O pagamento antecipado desta comanda mudou, nada foi excluido  "));
        return;
    }
    Excluida = true;
    // Index 0 is "Sim": only then does the note list the deleted items returned in r.itens.
    Visualiza(NotaExclusao(mesa, Label6->text(), motivo, RadioGroup1->ItemIndex() == 0, r.itens), this);
    accept();
}

void TFormExcCom::BitBtn1Click() { reject(); }
