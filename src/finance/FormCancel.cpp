/*
 * Drives the sale-cancelling window: a grid of receipts read a page at a time from the newest
 * down, a number field with its date label, and the item lines of the chosen receipt. AbreLista
 * sets the page bounds ate_ and acima_ through Cancelamento, and MostraLista reopens the grid
 * between them. MaisAntigos lowers acima_ when the grid's last line is reached, so each page adds
 * older receipts below those already listed. Picking a line fills the number and date, and OK
 * reads the receipt and its items, reopening the list at that number when it is not loaded.
 * Confirma asks first, cancels, and then reopens the newest page.
 */
#include "finance/FormCancel.h"

#include "finance/Cancelamento.h"
#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
const QString kSemData = QStringLiteral("__/__/__");

// Text that is not a whole integer after trimming, including empty text, gives 0, which every
// caller treats as "no receipt": "  42 " gives 42, "4a" gives 0.
qint64 Numero(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}
}  // namespace

TFormCancel::TFormCancel(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Cancelar Venda"));
    resize(640, 600);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Cadastro::Titulo(QStringLiteral("Cancelar Vendas"), this));
    DBGrid1 = new Cadastro::Grade({QStringLiteral("CAIXA"), QStringLiteral("CUPOM"), QStringLiteral("EMISSAO"),
                                   QStringLiteral("TOTAL")},
                                  this);
    DBGrid1->Dinheiro(QStringLiteral("TOTAL"));
    lay->addWidget(DBGrid1, 2);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Entre com o numero do cupom"), this));
    Edit1 = new QLineEdit(this);
    linha->addWidget(Edit1);
    Label5 = new QLabel(kSemData, this);
    linha->addWidget(Label5);
    BitBtn3 = new QPushButton(QStringLiteral("OK"), this);
    linha->addWidget(BitBtn3);
    lay->addLayout(linha);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setFont(QFont(QStringLiteral("Courier New"), 9));
    lay->addWidget(Memo1, 1);
    BitBtn1 = new QPushButton(QStringLiteral("Confirma"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Retornar"), this);
    for (QPushButton* b : {BitBtn3, BitBtn1, BitBtn2})
        b->setAutoDefault(false);
    lay->addLayout(Cadastro::Botoes({BitBtn1, BitBtn2}));

    Cadastro::EnterCadeia({Edit1, BitBtn3});
    Cadastro::AoSair(Edit1, [this] { Edit1Exit(); });
    connect(DBGrid1, &Cadastro::Grade::Mudou, this, &TFormCancel::DBGrid1CellClick);
    // Scrolled or moved to the last line: the next older page comes in.
    connect(DBGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        // Repeated valueChanged signals while the grid refills do nothing, because MaisAntigos
        // returns early until MostraLista sets resta_ again.
        if (v == DBGrid1->verticalScrollBar()->maximum())
            MaisAntigos();
    });
    connect(DBGrid1, &Cadastro::Grade::Mudou, this, [this] {
        // Moving the current row onto the last line also loads more. This covers keyboard moves
        // and a list too short to scroll, where valueChanged never fires.
        if (DBGrid1->currentRow() + 1 >= DBGrid1->Linhas())
            MaisAntigos();
    });
    connect(BitBtn3, &QPushButton::clicked, this, &TFormCancel::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCancel::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // However the dialog ends (Retornar, Escape or the window's close), the session's tables are
    // closed through Logon.
    connect(this, &QDialog::finished, this, [] { Logon->FechaTabelas(); });
    AbreLista();
}

void TFormCancel::AbreLista(std::optional<qint64> ate)
{
    try {
        // ate_ is the number given, or else the newest stored receipt. acima_ is the lower bound
        // of the first page below it. primeiro_ is read only when there is a page, and MostraLista
        // uses it to tell whether older receipts remain. On a SQL error the bounds are cleared, so
        // the list opens empty.
        ate_ = ate ? ate : Cancelamento::UltimoCupom(*Logon);
        acima_ = ate_ ? Cancelamento::LimiteAbaixo(*Logon, *ate_) : std::nullopt;
        primeiro_ = acima_ ? Cancelamento::PrimeiroCupom(*Logon) : std::nullopt;
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        ate_.reset();
        acima_.reset();
    }
    MostraLista();
    if (DBGrid1->Linhas() > 0)
        DBGrid1->setCurrentCell(0, 0);
    // The fields are cleared after the first row is made current, so nothing that selecting it
    // filled in stays.
    Memo1->clear();
    Edit1->clear();
    Label5->setText(kSemData);
}

void TFormCancel::MostraLista()
{
    resta_ = false;
    if (!ate_ || !acima_) {
        DBGrid1->Abre(QStringLiteral("Receber"), Cancelamento::SqlLista(), {0, 0});  // no receipt: an empty list
        return;
    }
    DBGrid1->Abre(QStringLiteral("Receber"), Cancelamento::SqlLista(), {*acima_, *ate_});
    // Older receipts remain when the lowest stored number is at or below acima_, which the page
    // excludes. With primeiro_ 1 and acima_ 500, receipts up to 500 remain and resta_ is true;
    // with primeiro_ 501 it is false.
    resta_ = primeiro_ && *primeiro_ <= *acima_;
}

void TFormCancel::MaisAntigos()
{
    if (!resta_ || !acima_)
        return;
    resta_ = false;  // once per page, whatever the grid signals while it fills
    try {
        // When LimiteAbaixo finds no lower bound, acima_ is kept as it was.
        if (const auto abaixo = Cancelamento::LimiteAbaixo(*Logon, *acima_))
            acima_ = abaixo;
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        // resta_ stays false after an error, so no further page loads until AbreLista reopens the
        // list.
        return;
    }
    // The lines read stay where they are, the older ones below them.
    const int linha = DBGrid1->currentRow();
    const int rolagem = DBGrid1->verticalScrollBar()->value();
    MostraLista();
    if (linha >= 0 && linha < DBGrid1->Linhas())
        DBGrid1->setCurrentCell(linha, 0);
    // The whole range from acima_ to ate_ is read again. Restoring the saved scroll value keeps
    // the view where it was, while the older rows extend the range below it.
    DBGrid1->verticalScrollBar()->setValue(rolagem);
}

void TFormCancel::DBGrid1CellClick()
{
    const QVariantMap l = DBGrid1->Atual();
    // With no current row, the fields keep what they hold.
    if (l.isEmpty())
        return;
    Edit1->setText(l.value(QStringLiteral("CUPOM")).toString());
    Label5->setText(PtBr::FormatDate(l.value(QStringLiteral("EMISSAO")).toDate()));
}

void TFormCancel::Edit1Exit()
{
    // Empty or non-numeric text becomes an explicit "0", so later reads and the user see the same
    // value.
    if (Numero(Edit1->text()) == 0)
        Edit1->setText(QStringLiteral("0"));
}

// The items of the receipt typed or picked, under its own date.
void TFormCancel::BitBtn3Click()
{
    try {
        const Cancelamento::Cupom c = Cancelamento::Le(*Logon, Numero(Edit1->text()));
        // A number of 0 back from Le means the receipt was not found, which also covers a 0 typed
        // or nothing typed.
        if (c.numero == 0) {
            Dialogs::Notice(QStringLiteral("  Selecione um cupom na tela superior "));
            return;
        }
        Label5->setText(PtBr::FormatDate(c.data));
        Memo1->setPlainText(Cancelamento::Itens(*Logon, c).join(u'\n'));
        // An older receipt typed by number: the list goes to it, older ones below.
        if (!DBGrid1->Posiciona(QStringLiteral("CUPOM"), c.numero)) {
            // AbreLista clears Edit1, Label5 and Memo1, so their contents are saved here and put
            // back once the list starts at this receipt.
            const QString texto = Edit1->text();
            const QString data = Label5->text();
            const QString itens = Memo1->toPlainText();
            // Passing the number makes it ate_, so this receipt heads the list and older ones
            // follow.
            AbreLista(c.numero);
            DBGrid1->Posiciona(QStringLiteral("CUPOM"), c.numero);
            Edit1->setText(texto);
            Label5->setText(data);
            Memo1->setPlainText(itens);
        }
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
}

void TFormCancel::BitBtn1Click()
{
    // Empty text becomes "0" first, so an empty field ends in the "select" notice.
    Edit1Exit();
    const qint64 n = Numero(Edit1->text());
    if (n == 0) {
        Dialogs::Notice(Cancelamento::kSelecione);
        return;
    }
    try {
        const Cancelamento::Cupom c = Cancelamento::Le(*Logon, n);
        if (c.numero == 0) {
            Dialogs::Notice(Cancelamento::kInexistente);
            return;
        }
        // The label is refreshed from the stored receipt, so it matches the date shown in the
        // question.
        Label5->setText(PtBr::FormatDate(c.data));
        if (!Dialogs::Ask(QStringLiteral("Cancelar a venda do cupom %1 de %2, caixa %3, total %4 ?")
                              .arg(n)
                              .arg(PtBr::FormatDate(c.data))
                              .arg(c.caixa)
                              .arg(PtBr::FormatFloat(u"0.00", c.total))))
            return;
        // The cancellation is recorded under the supervisor who released the action when one is
        // set, otherwise under the operator. Cancela returns empty text on success; otherwise its
        // refusal is shown as it is.
        const QString supervisor = NomeLiberador.isEmpty() ? NomeOperador : NomeLiberador;
        if (const QString recusa = Cancelamento::Cancela(*Logon, n, supervisor); !recusa.isEmpty()) {
            Dialogs::Notice(recusa);
            return;
        }
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return;
    }
    Dialogs::Notice(Cancelamento::kExtornada);
    // After a cancellation the list reopens at the newest receipt with the fields emptied.
    AbreLista();
    Edit1->setFocus();
}
