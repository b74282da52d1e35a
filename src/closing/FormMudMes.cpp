/*
 * Moves chosen quantities of items from one table or comanda to another. Leaving the source field
 * reads its rows into Origem and the grid; double-clicking a row stores a quantity to move in that
 * row's tq; leaving the target field, or confirming, checks the target and may open it. Confirming
 * hands MoveItens the source, the target and Origem, then either reports a refusal or sets Movido,
 * offers a printed note and accepts. Origem and MesaOrigem must always come from the same read.
 */
#include "closing/FormMudMes.h"

#include "closing/Campos.h"
#include "foundation/Cadastro.h"
#include "foundation/Impressao.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/ValoresDigitados.h"
#include "platform/Dialogs.h"
#include "closing/Mesas.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kMesmaMesa = QStringLiteral("|  Mesa de Origem e Destinos com noms iguais    |");
const QString kNaoLocalizada = QStringLiteral("|     Não localizada...     |");
const QString& kNomeLongo = kNomeMesaLongo;
const QString kItensMudaram =
    QStringLiteral("  Os itens desta mesa mudaram em outro terminal: nada foi transferido. Confira e tente de novo.  ");
}  // namespace

TFormMudMes::TFormMudMes(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Mudança de Mesa"));
    auto* lay = new QVBoxLayout(this);
    auto* origem = new QGroupBox(QStringLiteral("| Mesa de Origem |"), this);
    auto* lo = new QVBoxLayout(origem);
    auto* fo = new QFormLayout;
    Edit1 = new QLineEdit(origem);
    fo->addRow(QStringLiteral("Mesa/comanda"), Edit1);
    lo->addLayout(fo);
    DBGrid1 = NovaGrade({QStringLiteral("Codigo"), QStringLiteral("quant"), QStringLiteral("Produto"),
                         QStringLiteral("Valor"), QStringLiteral("A Tranferir")},
                        origem);
    lo->addWidget(DBGrid1, 1);
    lay->addWidget(origem, 1);
    auto* destino = new QGroupBox(QStringLiteral("| Mesa Destino |"), this);
    auto* fd = new QFormLayout(destino);
    Edit2 = new QLineEdit(destino);
    Edit3 = new QLineEdit(destino);
    fd->addRow(QStringLiteral("Mesa destino"), Edit2);
    fd->addRow(QStringLiteral("Motivo"), Edit3);
    lay->addWidget(destino);
    BitBtn1 = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Retornar"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    lay->addLayout(botoes);

    for (QLineEdit* e : {Edit1, Edit2, Edit3}) {
        Maiusculas(e);
        e->clear();
    }
    // Enter on the source moves to the target, and Enter on the target moves to the grid, skipping
    // the reason.
    EnterMoveFoco(Edit1, Edit2);
    EnterMoveFoco(Edit2, DBGrid1);
    AoSair(Edit1, this, [this] { Edit1Exit(); });
    // The target's check waits while the reason is typed after it.
    confereDestino_ = SaidaAntesDoTexto(
        Edit2, Edit3, this, [this] { Edit2->setText(MesaDigitada(Edit2->text())); }, [this] { Edit2Exit(); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFormMudMes::DBGrid1DblClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormMudMes::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormMudMes::BitBtn2Click);
    Mostra();
    Edit1->setFocus();
}

void TFormMudMes::Mostra()
{
    DBGrid1->setRowCount(int(Origem.size()));
    for (int i = 0; i < Origem.size(); ++i) {
        const ItemOrigem& o = Origem[i];
        // Quantities use "0.##", so 3 shows "3" and 2.5 shows "2.5"; a zero tq shows blank,
        // leaving rows with nothing chosen empty in the last column.
        const QStringList celulas{o.codigo, PtBr::FormatFloat(u"0.##", o.quant), o.nomep,
                                  PtBr::FormatFloat(u"0.00", o.valor),
                                  o.tq.IsZero() ? QString() : PtBr::FormatFloat(u"0.##", o.tq)};
        for (int c = 0; c < celulas.size(); ++c)
            DBGrid1->setItem(i, c, new QTableWidgetItem(celulas[c]));
    }
    ColunasInteiras(DBGrid1, 2);
}

void TFormMudMes::Edit1Exit()
{
    const QString mesa = MesaDigitada(Edit1->text());
    Edit1->setText(mesa);
    if (mesa.isEmpty())
        return;
    // Rows of a table read earlier never move from this one.
    Origem.clear();
    MesaOrigem.clear();
    try {
        if (!MesaComCabecalho(mesa, *Logon)) {
            Mostra();
            Dialogs::Notice(QStringLiteral("|     Não não localizada...     |"));
            Edit1->setFocus();
            return;
        }
        Origem = LeOrigem(mesa, *Logon);
        MesaOrigem = mesa;
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    // Reached after an SQL error too, so the grid then shows the cleared list.
    Mostra();
}

bool TFormMudMes::Edit2Exit()
{
    const QString mesa = MesaDigitada(Edit2->text());
    Edit2->setText(mesa);
    // A blank target names no table: nothing is looked up or opened.
    if (mesa.isEmpty())
        return false;
    // The target is compared with both the typed source and the one loaded, since the source field
    // may have been edited after it was read.
    if (mesa == MesaDigitada(Edit1->text()) || mesa == MesaOrigem) {
        Dialogs::Notice(kMesmaMesa);
        Edit2->setFocus();
        return false;
    }
    // This name is refused with the notice asking for a target; unlike the other refusals, focus
    // is not moved back.
    if (mesa == QLatin1String("000000")) {
        Dialogs::Notice(QStringLiteral(" Informar a mesa destino   "));
        return false;
    }
    if (mesa.size() > kTamanhoNomeMesa) {
        Dialogs::Notice(kNomeLongo);
        Edit2->setFocus();
        return false;
    }
    try {
        // An existing header accepts at once; otherwise agreeing opens the target right away
        // through AbreMesaDestino, before any item moves, and declining returns focus to the
        // field.
        if (MesaComCabecalho(mesa, *Logon))
            return true;
        if (!Dialogs::Ask(QStringLiteral("Mesa não foi aberta, dejesa abrir?"), QStringLiteral("Aviso"), true)) {
            Dialogs::Notice(kNaoLocalizada);
            Edit2->setFocus();
            return false;
        }
        AbreMesaDestino(mesa, MesaOrigem, *Logon);
        return true;
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return false;
    }
}

void TFormMudMes::DBGrid1DblClick()
{
    const int i = DBGrid1->currentRow();
    if (i < 0 || i >= Origem.size())
        return;
    // Cancelling the prompt gives the same empty text as typing nothing, and both store the
    // default Decimal, clearing the row's choice.
    const QString texto =
        Dialogs::Input(QStringLiteral("Transferir Produto"), QStringLiteral("Quantidade a Transferir "))
            .value_or(QString());
    Decimal q;
    if (!texto.trimmed().isEmpty()) {
        // A quantity that is no number ("dois") moved nothing without a word.
        const QString recusa = ValoresDigitados::LeNumero(QStringLiteral("Quantidade a Transferir"), texto, &q,
                                                          ValoresDigitados::kSaldo);
        if (!recusa.isEmpty()) {
            Dialogs::Notice(recusa);
            return;
        }
    }
    // Example: on a row with quant 3, typing 5 is refused and clears the choice rather than
    // keeping the old one, while typing 2 stores 2 and the last column shows "2".
    if (q > Origem[i].quant) {
        Dialogs::Notice(QStringLiteral("   Quantidade  superior nao permitida   "));
        q = Decimal{};
    } else if (q < Decimal{}) {
        Dialogs::Notice(QStringLiteral("   Quantidade  negativa nao permitida   "));
        q = Decimal{};
    }
    Origem[i].tq = q;
    Mostra();
    // The cursor returns to the edited row because Mostra rebuilt every cell.
    DBGrid1->setCurrentCell(i, 0);
}

void TFormMudMes::BitBtn1Click()
{
    // The target's check that waited for the reason, as leaving the target runs it.
    confereDestino_();
    // Disabled so a second click cannot start another move while MoveItens runs; each refusal path
    // re-enables it, while success and NadaEscolhido close the dialog.
    BitBtn1->setEnabled(false);
    const QString destino = MesaDigitada(Edit2->text());
    Edit2->setText(destino);
    ResultadoMudanca r;
    try {
        r = MoveItens(MesaOrigem, destino, Origem, *Logon);
    } catch (const SqlError& e) {
        BitBtn1->setEnabled(true);
        Dialogs::Error(e.Text());
        return;
    }
    switch (r.estado) {
    case Mudanca::Movida: break;
    // With no row given a quantity there is nothing to move, and the dialog closes as cancelled.
    case Mudanca::NadaEscolhido: reject(); return;
    default:
        BitBtn1->setEnabled(true);
        switch (r.estado) {
        case Mudanca::SemDestino:
            // SemDestino covers both a blank and an over-long target; the length decides which
            // notice is shown.
            Dialogs::Notice(destino.size() > kTamanhoNomeMesa ? kNomeLongo : QStringLiteral(" Informar mesa destino   "));
            break;
        case Mudanca::MesmaMesa: Dialogs::Notice(kMesmaMesa); break;
        case Mudanca::DestinoFechado: Dialogs::Notice(kNaoLocalizada); break;
        case Mudanca::ItensMudaram:
        case Mudanca::Conflito:
            Dialogs::Notice(r.estado == Mudanca::Conflito ? Cadastro::kGravadoAoMesmoTempo : kItensMudaram);
            // The rows as they stand now; nothing moved.
            Edit1->setText(MesaOrigem);
            // Rereading clears every chosen quantity, so the user chooses again against the
            // current rows.
            Edit1Exit();
            break;
        default: break;
        }
        Edit2->setFocus();
        return;
    }
    // Movido reports the committed move whatever the answer to the print question.
    Movido = true;
    if (Dialogs::Ask(QStringLiteral("Deseja imprimir comprovante ?"), QStringLiteral("Confirme"), false)) {
        ImpTexto imptexto;
        IniciaTexto(imptexto);
        QList<QVariant> garcons;
        // Waiter codes come only from the rows in r.movidos, not from all of Origem, and
        // NomesGarcons turns them into the name line on the note.
        for (const ItemOrigem& i : r.movidos)
            garcons << i.vend;
        const QString garcom = NomesGarcons(garcons, *Logon);
        imptexto.Lines = NotaTransferencia(MesaOrigem, destino, Edit3->text(), r.movidos, garcom);
        DirecionaImpressao(imptexto, Impressora::Pagamento);
    }
    accept();
}

void TFormMudMes::BitBtn2Click() { reject(); }
