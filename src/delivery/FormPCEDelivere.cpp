/*
 * Settles the open deliveries. Abre loads the open dispatches into Despachos and a read-only
 * four-column grid, with the same row indices, and Atual maps the grid's current row back to its
 * entry. The current dispatch's customer and amount are copied into the labels and into "Valor
 * Entregue". Confirm passes the dispatch id to AcertaDespacho and reloads the list. Edit1Exit asks
 * for confirmation when the amount typed is below the order's amount, and the event filter drives
 * the copying and the checks from focus and key events. AbrePrestacaoContasDelivery opens the
 * dialog only when rights bit 32 is granted.
 */
#include "delivery/FormPCEDelivere.h"

#include "foundation/Acesso.h"
#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFormPCEDelivere::TFormPCEDelivere(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Prestação de Contas de Entregas (Delivery)"));
    resize(640, 480);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Cadastro::Titulo(QStringLiteral("Prestação de Contas - Delivery"), this));
    DBGrid1 = new QTableWidget(0, 4, this);
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("DATA"), QStringLiteral("CLIENTE"), QStringLiteral("CODIGO"), QStringLiteral("VALOR")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setColumnWidth(1, 200);
    // The filter on the grid handles its focus changes and keys; the filter on Edit1 checks the
    // field when focus leaves it.
    DBGrid1->installEventFilter(this);
    lay->addWidget(DBGrid1, 1);
    auto* f = new QFormLayout;
    Label3 = new QLabel(this);
    Label4 = new QLabel(this);
    Edit1 = new QLineEdit(QStringLiteral("0"), this);
    Edit1->installEventFilter(this);
    f->addRow(QStringLiteral("Cliente"), Label3);
    f->addRow(QStringLiteral("Valor da Comanda"), Label4);
    f->addRow(QStringLiteral("Valor Entregue"), Edit1);
    lay->addLayout(f);
    BitBtn1 = new QPushButton(QStringLiteral("&Confirmar"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Retornar"), this);
    lay->addLayout(Cadastro::Botoes({BitBtn1, BitBtn2}));
    connect(DBGrid1, &QTableWidget::cellClicked, this, &TFormPCEDelivere::CopiaAtual);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFormPCEDelivere::CopiaAtual);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, &TFormPCEDelivere::CopiaAtual);
    // Enter in the field runs the check, and the cursor moves on to Confirmar only when the check
    // passes.
    connect(Edit1, &QLineEdit::returnPressed, this, [this] {
        if (Edit1Exit())
            BitBtn1->setFocus();
    });
    Cadastro::CampoNumero(Edit1, QStringLiteral("Valor Entregue"), Cadastro::TipoNumero::Dinheiro);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormPCEDelivere::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    Abre();
}

void TFormPCEDelivere::Abre()
{
    try {
        // On an SQL failure the list is emptied, so the grid shows no rows rather than stale ones.
        Despachos = DespachosAbertos(*Logon);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        Despachos.clear();
    }
    // Signals are blocked, so neither filling the grid nor setCurrentCell runs CopiaAtual. That is
    // why the labels are cleared at the end.
    const QSignalBlocker b(DBGrid1);
    DBGrid1->setRowCount(int(Despachos.size()));
    for (int r = 0; r < Despachos.size(); ++r) {
        const DespachoAberto& d = Despachos[r];
        const QStringList celulas{d.data.isValid() ? PtBr::FormatDate(d.data) : QString(), d.cliente,
                                  QString::number(d.codigo), d.valor.Format(2)};
        for (int c = 0; c < celulas.size(); ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(celulas[c]));
    }
    if (!Despachos.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    Label3->clear();
    Label4->clear();
}

const DespachoAberto* TFormPCEDelivere::Atual() const
{
    const int r = DBGrid1->currentRow();
    // Gives nullptr when there is no current row (-1), or when the row index lies outside
    // Despachos.
    return r >= 0 && r < Despachos.size() ? &Despachos[r] : nullptr;
}

void TFormPCEDelivere::CopiaAtual()
{
    const DespachoAberto* d = Atual();
    if (!d)
        return;
    Label3->setText(d->cliente);
    // The label gets the amount padded to 12 characters. The field gets the same text trimmed, for
    // example "25.00" in the local format.
    Label4->setText(AlinhaDireita(QStringLiteral("#0.00"), 12, d->valor));
    Edit1->setText(AlinhaDireita(QStringLiteral("#0.00"), 12, d->valor).trimmed());
}

bool TFormPCEDelivere::Edit1Exit()
{
    // The question below moves focus out of Edit1, which calls this method again through the
    // filter. The flag lets that nested call pass without asking twice.
    if (conferindo_)
        return true;
    // A text that is no amount is refused naming the field; nothing typed counts as nothing handed in.
    const std::optional<Decimal> entregue = Cadastro::LeCampo(Edit1);
    if (!entregue)
        return false;
    const DespachoAberto* d = Atual();
    // Example: the order is 25,00 and 20,00 was handed in, so the question is asked and "no" sends
    // the cursor back. 25,00 or more passes silently, and no current dispatch skips the check.
    if (d && *entregue < d->valor) {
        conferindo_ = true;
        const bool sim = Dialogs::Ask(QStringLiteral("Confirma se houve falta de valores na prestação de contas?"),
                                      QStringLiteral("Falta na Prestação de Contas"), false);
        conferindo_ = false;
        if (!sim) {
            Edit1->setFocus();
            return false;
        }
    }
    return true;
}

void TFormPCEDelivere::BitBtn1Click()
{
    const DespachoAberto* d = Atual();
    if (!d)
        return;
    try {
        // A non-empty answer is a refusal and is shown as a notice. In every case, including an
        // SQL failure, the list is reloaded below.
        if (const QString recusa = AcertaDespacho(d->id, *Logon); !recusa.isEmpty())
            Dialogs::Notice(recusa);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    Abre();
}

void TFormPCEDelivere::done(int r)
{
    // Runs however the dialog closes.
    Logon->FechaTabelas();
    QDialog::done(r);
}

bool TFormPCEDelivere::eventFilter(QObject* o, QEvent* e)
{
    if (o == DBGrid1) {
        // Entering the grid clears the labels, and leaving it copies the current row back.
        if (e->type() == QEvent::FocusIn) {
            Label3->clear();
            Label4->clear();
        } else if (e->type() == QEvent::FocusOut) {
            CopiaAtual();
        } else if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Enter is consumed here, so the grid does not act on it; the row is copied and the
            // cursor moves to the amount field.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                CopiaAtual();
                Edit1->setFocus();
                return true;
            }
            // For other keys the copy is queued, so it runs after the grid has moved its current
            // row for this key.
            QMetaObject::invokeMethod(this, &TFormPCEDelivere::CopiaAtual, Qt::QueuedConnection);
        }
    } else if (o == Edit1 && e->type() == QEvent::FocusOut && Cadastro::RecusaCampo(Edit1).isEmpty()) {
        // A text that is no amount: the field rule has already refused it.
        Edit1Exit();
    }
    // Every event, handled or not, still goes on to the base filter.
    return QDialog::eventFilter(o, e);
}

void AbrePrestacaoContasDelivery(QWidget* parent)
{
    {
        // The permission is held only inside this block, so it is released before the dialog
        // opens.
        const Liberacao l = Liberacao::Pede(Regra::BitProprio, 32, parent);
        if (!l) {
            Dialogs::Notice(QStringLiteral("       Acesso não autorizado         "));
            return;
        }
    }
    // The dialog lives on the stack and runs modally until it is closed.
    TFormPCEDelivere f(parent);
    Modal::Run(f);
}
