/*
 * A dialog that lists, adds, renames and deletes the codes in DESPESA. When closed from code, it
 * hands back the code of the current grid row. The grid shows one query sorted by name. Moving the
 * grid fills Codigo and Nome; typing a code and leaving the field moves the grid to that code.
 * Confirmar saves through LivroCaixa::GravaCodigo, reopens the grid and returns to the saved code.
 * Excluir deletes the row of the typed code. A non-spontaneous hide writes the current row's code
 * to CodigoBanEscolhido.
 */
#include "finance/FormDespesas.h"

#include "finance/CaixaLivro.h"
#include "finance/CaixaLivroCampos.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"

#include <QFormLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Cadastro;

namespace {
// The table description that ExcluiDoCodigo works on: DESPESA keyed by CODIGO, with new keys from
// the generator expression and NOME as its one named field. Being a function-local static, it is
// built once, on the first call.
const Tabela& TabelaDespesa()
{
    static const Tabela t(QStringLiteral("DESPESA"), QStringLiteral("CODIGO"), QStringLiteral("GEN_ID(OUTROS,1)"),
                          {{QStringLiteral("NOME"), QStringLiteral("Nome")}});
    return t;
}
}  // namespace

TFormDespesas::TFormDespesas(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Codigos de Despesas/Creditos"));
    auto* lay = new QVBoxLayout(this);
    DBGrid1 = new Grade({QStringLiteral("CODIGO"), QStringLiteral("NOME")}, this);
    DBGrid1->setToolTip(QStringLiteral("Arquivo com os codigos de despesas"));
    lay->addWidget(DBGrid1, 1);
    auto* f = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setMaximumWidth(120);
    Edit2 = new QLineEdit(this);
    // Keeps a typed name within LivroCaixa::kTamanhoNomeCodigo characters, the same limit the cash
    // book uses for code names.
    Edit2->setMaxLength(LivroCaixa::kTamanhoNomeCodigo);
    Maiusculas(Edit1);
    Maiusculas(Edit2);
    // Every key press in Codigo passes through eventFilter first, which turns away printable
    // non-digits.
    Edit1->installEventFilter(this);
    f->addRow(QStringLiteral("Codigo"), Edit1);
    f->addRow(QStringLiteral("Nome"), Edit2);
    lay->addLayout(f);
    BitBtn1 = new QPushButton(QStringLiteral("&Retornar"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Cadastrar"), this);
    BitBtn2->setToolTip(QStringLiteral("Cadastra novo codigo de despesa"));
    BitBtn3 = new QPushButton(QStringLiteral("&Excluir"), this);
    BitBtn3->setToolTip(QStringLiteral("Exclui codigo de despesa atual"));
    BitBtn4 = new QPushButton(QStringLiteral("&Confirmar"), this);
    // No button fires on Enter through QDialog's default-button handling. Enter is left to
    // EnterCadeia, which moves from Codigo to Nome to Confirmar.
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        b->setAutoDefault(false);
    lay->addLayout(Botoes({BitBtn2, BitBtn4, BitBtn3, BitBtn1}));
    resize(480, 480);

    EnterCadeia({Edit1, Edit2, BitBtn4});
    AoSair(Edit1, [this] { Edit1Exit(); });
    connect(DBGrid1, &Grade::Mudou, this, &TFormDespesas::DBGrid1Mudou);
    connect(DBGrid1, &Grade::Escolheu, this, [this] {
        DBGrid1Mudou();
        Edit1->setFocus();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormDespesas::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormDespesas::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormDespesas::BitBtn4Click);
    // Loads the grid and shows its first row once every widget and connection exists.
    FormCreate();
}

void TFormDespesas::AbreGrade()
{
    // Equal names are ordered by CODIGO, so their order stays stable each time the grid is
    // reopened.
    DBGrid1->Abre(QStringLiteral("Pesquisa"), QStringLiteral("select ID, CODIGO, NOME from DESPESA order by NOME, CODIGO"));
}

void TFormDespesas::MostraLinha()
{
    const QVariantMap linha = DBGrid1->Atual();
    // A null CODIGO, as on an empty grid, leaves the field blank rather than showing "0".
    Edit1->setText(linha.value("CODIGO").isNull() ? QString() : QString::number(linha.value("CODIGO").toLongLong()));
    Edit2->setText(linha.value("NOME").toString());
}

void TFormDespesas::FormCreate()
{
    AbreGrade();
    DBGrid1->Primeira();
    MostraLinha();
}

void TFormDespesas::DBGrid1Mudou() { MostraLinha(); }

void TFormDespesas::Edit1Exit()
{
    // Leaving an empty Codigo does nothing, so the user can tab through without a lookup.
    if (Edit1->text().trimmed().isEmpty())
        return;
    const auto codigo = CodigoDe(Edit1->text());
    if (!codigo) {
        Dialogs::Notice(QStringLiteral("  Nao Localizado...   "));
        Edit1->setFocus();
        return;
    }
    // A listed code fills Nome with its name. An unlisted one clears Nome, ready for a new name
    // under that code.
    if (DBGrid1->Posiciona(QStringLiteral("CODIGO"), *codigo))
        Edit2->setText(DBGrid1->Valor(QStringLiteral("NOME")).toString());
    else
        Edit2->clear();
}

void TFormDespesas::BitBtn2Click()
{
    Edit1->clear();
    Edit2->clear();
    QList<LivroCaixa::Codigo> lista;
    try {
        // A failed read leaves the list empty, and ProximoCodigo then proposes its value from the
        // empty list.
        lista = LivroCaixa::Codigos(*Logon);
    } catch (const SqlError&) {
    }
    Edit1->setText(QString::number(LivroCaixa::ProximoCodigo(lista)));
    Edit2->setFocus();
}

void TFormDespesas::BitBtn4Click()
{
    const auto codigo = CodigoDe(Edit1->text());
    if (!codigo) {
        Dialogs::Notice(LivroCaixa::kErroCodigo);
        return;
    }
    // Rewrites the field with the plain digits of the parsed number before saving.
    Edit1->setText(QString::number(*codigo));
    // A code the list does not show is a new one.
    const bool novo = !DBGrid1->Posiciona(QStringLiteral("CODIGO"), *codigo);
    try {
        // GravaCodigo reports a refusal as non-empty text, and an SqlError gets the generic code
        // message. In either case the grid is still reopened below.
        const QString recusa = LivroCaixa::GravaCodigo(*Logon, *codigo, Edit2->text(), novo);
        if (!recusa.isEmpty())
            Dialogs::Notice(recusa);
    } catch (const SqlError&) {
        Dialogs::Notice(LivroCaixa::kErroCodigo);
    }
    // Rereading the table puts a new or renamed code in its name order. The grid then returns to
    // the code just saved.
    AbreGrade();
    DBGrid1->Posiciona(QStringLiteral("CODIGO"), *codigo);
    Edit1->setFocus();
}

void TFormDespesas::BitBtn3Click()
{
    // The row of the code on show goes, not whichever row the grid was left on.
    if (!ExcluiDoCodigo(DBGrid1, TabelaDespesa(), Edit1->text()))
        return;
    // After a deletion the grid is reread, and the fields show whichever row it lands on.
    AbreGrade();
    MostraLinha();
}

void TFormDespesas::FormClose()
{
    const QVariant codigo = DBGrid1->Valor(QStringLiteral("CODIGO"));
    // With no current row, the code handed back is "0".
    CodigoBanEscolhido = codigo.isNull() ? QStringLiteral("0") : QString::number(codigo.toLongLong());
}

void TFormDespesas::hideEvent(QHideEvent* e)
{
    // Only hides made by code, such as close() or Retornar, record the choice. A spontaneous hide
    // from the window system leaves CodigoBanEscolhido untouched.
    if (!e->spontaneous())
        FormClose();
    QDialog::hideEvent(e);
}

bool TFormDespesas::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == Edit1 && e->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent*>(e)->text();
        // Keys with empty or non-printable text, such as Backspace and the arrows, pass through. A
        // printable non-digit is swallowed after a notice.
        if (!t.isEmpty() && t[0].isPrint() && !t[0].isDigit()) {
            Dialogs::Notice(QStringLiteral("  Somente codigo numerico...   "));
            Edit1->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(obj, e);
}
