/*
 * Edits the component list of one kit, whose code the opener places in Label1 before showing. On
 * each non-spontaneous show, Carrega reads the components, fills the grid and the total cost.
 * "Novo Prod" reveals the hidden entry row. Edit2Exit checks the typed or searched code against
 * PRODUTOS, and BitBtn2Click sends the line to Kits::IncluiComponente and reports any refusal.
 * Deleting and confirming both end with a reload. saindo_ keeps the focus handlers of the code
 * field from acting on each other while a check runs.
 */
#include "foundation/FormKitItens.h"

#include "foundation/Cadastro.h"
#include "foundation/FormLcPro.h"
#include "foundation/Logon.h"
#include "foundation/ProdutoCodigo.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/TelaProdutos.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shared by the code check on leaving the field and the outcome of the insert, so both give the
// same message.
const QString kNaoLocalizado = QStringLiteral("         Produto não localizado          ");
const QString kComposicao = QStringLiteral("  Esse produtos é uma composição,") + QStringLiteral("\n\r") +
                            QStringLiteral(" nao usar dentro de uma composição outra  ");

}  // namespace

TFormKitItens::TFormKitItens(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Composição Pratos/Drinks"));
    resize(640, 520);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(TelaProdutos::Titulo(QStringLiteral("Composição / Produtos"), this));

    auto* prato = new QHBoxLayout;
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    Label3 = new QLabel(this);
    prato->addWidget(Label1);
    prato->addWidget(Label2, 1);
    prato->addWidget(Label3);
    lay->addLayout(prato);

    DBGrid1 = TelaProdutos::Grade({QStringLiteral("Cod Produto"), QStringLiteral("Produto"), QStringLiteral("QUANT"),
                                   QStringLiteral("VALOR")},
                                  1, this);
    lay->addWidget(DBGrid1, 1);

    auto* custo = new QHBoxLayout;
    custo->addStretch(1);
    custo->addWidget(new QLabel(QStringLiteral("Custo"), this));
    LabelCusto = new QLabel(QStringLiteral("0,00"), this);
    custo->addWidget(LabelCusto);
    lay->addLayout(custo);

    auto* entrada = new QGridLayout;
    Edit2 = new QLineEdit(this);
    Edit2->setMaxLength(14);
    Edit3 = new QLineEdit(this);
    Edit3->setReadOnly(true);
    Edit3->setFocusPolicy(Qt::NoFocus);
    Edit4 = new QLineEdit(this);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    entrada->addWidget(new QLabel(QStringLiteral("Cod Produto"), this), 0, 0);
    entrada->addWidget(new QLabel(QStringLiteral("Nome do Produto"), this), 0, 2);
    entrada->addWidget(new QLabel(QStringLiteral("Quantidade"), this), 0, 3);
    entrada->addWidget(Edit2, 1, 0);
    entrada->addWidget(SpeedButton1, 1, 1);
    entrada->addWidget(Edit3, 1, 2);
    entrada->addWidget(Edit4, 1, 3);
    entrada->setColumnStretch(2, 1);
    lay->addLayout(entrada);
    // Every widget in the grid, labels included, gets the name "entrada" so MostraEntrada can show
    // or hide the whole row. Each grid item here is a widget.
    for (int i = 0; i < entrada->count(); ++i)
        entrada->itemAt(i)->widget()->setObjectName(QStringLiteral("entrada"));

    auto* botoes = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Novo Prod"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Confirma"), this);
    BitBtn3 = new QPushButton(QStringLiteral("Excluir"), this);
    BitBtn4 = new QPushButton(QStringLiteral("Retornar"), this);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    lay->addLayout(botoes);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormKitItens::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormKitItens::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormKitItens::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::accept);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormKitItens::SpeedButton1Click);
    Edit2->installEventFilter(this);
    Edit4->installEventFilter(this);
    Cadastro::CampoNumero(Edit4, Kits::kLegendaQuantidade, Cadastro::TipoNumero::Quantidade);
    // The entry row starts hidden and appears only with "Novo Prod".
    MostraEntrada(false);
}

void TFormKitItens::showEvent(QShowEvent* ev)
{
    QDialog::showEvent(ev);
    // Spontaneous shows come from the window system, such as restoring a minimised window; only
    // the program's own show reloads.
    if (!ev->spontaneous())
        FormShow();
}

void TFormKitItens::FormShow() { Carrega(); }

void TFormKitItens::Carrega()
{
    try {
        // The components are read by the kit code in Label1, so an unset label gives an empty
        // list.
        componentes = Kits::Componentes(*Logon, Label1->text());
    } catch (const SqlError& e) {
        componentes.clear();
        Dialogs::Error(e.Text());
    }
    DBGrid1->setRowCount(int(componentes.size()));
    for (int r = 0; r < componentes.size(); ++r) {
        const Kits::Componente& c = componentes[r];
        TelaProdutos::Celula(DBGrid1, r, 0, c.codprod);
        TelaProdutos::Celula(DBGrid1, r, 1, c.nome);
        TelaProdutos::Celula(DBGrid1, r, 2, PtBr::FormatFloat(u"0.###", c.quant), true);
        TelaProdutos::Celula(DBGrid1, r, 3, PtBr::FormatFloat(u"0.00", c.custo), true);
    }
    // The first row is selected so "Excluir" has a target without a click.
    if (!componentes.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    LabelCusto->setText(PtBr::FormatFloat(u"0.00", Kits::Custo(componentes)));
}

void TFormKitItens::MostraEntrada(bool visivel)
{
    for (QWidget* w : findChildren<QWidget*>(QStringLiteral("entrada")))
        w->setVisible(visivel);
}

void TFormKitItens::BitBtn1Click()
{
    // Without a kit code there is nothing to add to.
    if (Label1->text().trimmed().isEmpty())
        return;
    MostraEntrada(true);
    Edit2->clear();
    Edit3->clear();
    Edit4->clear();
    Edit2->setFocus();
}

// Entering the code field starts the line over: code, name and quantity are all cleared.
void TFormKitItens::Edit2Enter()
{
    Edit2->clear();
    Edit3->clear();
    Edit4->clear();
}

void TFormKitItens::Edit2Exit()
{
    if (saindo_ || Edit2->text().trimmed().isEmpty())
        return;
    // While set, the focus-in handler in eventFilter does not clear the fields when a message box
    // hands the focus back.
    saindo_ = true;
    Edit2->setText(ProdutoCodigo::SeisDigitos(Edit2->text()));
    try {
        QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Pesquisa"),
                                         QStringLiteral("select first 1 NOME, COMPOSICAO from PRODUTOS where CODIGO = ?"),
                                         {Edit2->text()}, QStringLiteral("open"));
        if (!q.next()) {
            Dialogs::Notice(kNaoLocalizado);
            Edit2->setFocus();
        } else {
            Edit3->setText(q.value(0).toString());
            // A product flagged "S" is itself a composition and is refused; code and name are
            // cleared.
            if (q.value(1).toString().trimmed() == QLatin1String("S")) {
                Dialogs::Notice(kComposicao);
                Edit2->clear();
                Edit3->clear();
                Edit2->setFocus();
            }
        }
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    saindo_ = false;
}

void TFormKitItens::SpeedButton1Click()
{
    {
        TFormLcPro lc(this);
        Modal::Run(lc);
    }
    // TFormLcPro returns "0" for an empty list and an empty text on Escape; both become no code
    // here.
    const QString codigo = CodigoEscolhido == QLatin1String("0") ? QString() : CodigoEscolhido;
    Edit2->setText(codigo);
    Edit3->clear();
    // The checks that leaving the code field makes run at once on the chosen code.
    Edit2Exit();
    // Moves on to the quantity only if Edit2Exit left a code in the field.
    if (!Edit2->text().isEmpty())
        Edit4->setFocus();
}

void TFormKitItens::BitBtn2Click()
{
    const QString codigo = Edit2->text();
    // A quantity that is empty, 0 or no number is refused naming the field, and
    // the line stays to be mended.
    std::optional<Decimal> quant = Decimal();
    if (!codigo.trimmed().isEmpty() && !(quant = Cadastro::LeCampo(Edit4, std::nullopt)))
        return;
    // The entry row closes and clears before the insert, whatever its outcome, so the next line
    // needs "Novo Prod" again. An empty code just closes it.
    MostraEntrada(false);
    Edit2->clear();
    Edit3->clear();
    Edit4->clear();
    if (codigo.trimmed().isEmpty())
        return;
    try {
        switch (Kits::IncluiComponente(*Logon, Label1->text(), codigo, *quant)) {
        case Kits::Inclusao::CodigoKitLongo:
            Dialogs::Notice(QStringLiteral("Codigo da composição com mais de %1 caracteres: não pode ter produtos.\n"
                                           "Cadastre a composição com um codigo menor.")
                                .arg(Kits::kTamanhoCodigoKit));
            break;
        case Kits::Inclusao::NaoLocalizado:
            Dialogs::Notice(kNaoLocalizado);
            break;
        case Kits::Inclusao::Composicao:
            Dialogs::Notice(kComposicao);
            break;
        case Kits::Inclusao::QuantidadeRecusada:
            // ConfereQuantidade supplies the text explaining why this quantity was refused.
            Dialogs::Notice(Kits::ConfereQuantidade(*quant));
            break;
        case Kits::Inclusao::Incluido:
        case Kits::Inclusao::SemCodigo:
            break;
        }
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    // Reloaded in every case, so the grid and total cost match the database.
    Carrega();
}

void TFormKitItens::BitBtn3Click()
{
    const int r = DBGrid1->currentRow();
    // The range check covers no selection (-1) and a grid that no longer matches componentes.
    if (r >= 0 && r < componentes.size()
        && Dialogs::Ask(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"), false)) {
        Cadastro::TentaExclui([&] {
            Kits::ExcluiComponente(*Logon, componentes[r].id);
            return QString();
        });
    }
    // Reloaded even when the user cancels.
    Carrega();
}

bool TFormKitItens::eventFilter(QObject* obj, QEvent* ev)
{
    // Enter steps from code to quantity to Confirma and is consumed.
    if (TelaProdutos::TeclaEnter(ev)) {
        if (obj == Edit2)
            Edit4->setFocus();
        else if (obj == Edit4)
            BitBtn2->setFocus();
        return true;
    }
    // Focus-in clears the line, except when the focus is returning during Edit2Exit.
    if (obj == Edit2 && TelaProdutos::Entrou(ev) && !saindo_)
        Edit2Enter();
    else if (obj == Edit2 && TelaProdutos::Saiu(ev))
        Edit2Exit();
    return QDialog::eventFilter(obj, ev);
}
