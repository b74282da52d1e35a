/*
 * Builds the client movement dialog on TRelatorioBase with a client code and its name lookup, a
 * range of cash periods, the report kind, a product code and a sale filter. An event filter runs
 * the client lookup and defaults the product to 0 when focus moves on. Imprime builds the report
 * through Monta, which fills an Auditoria::FiltroCliente from the fields and takes its rows from
 * Auditoria::MovimentoCliente under the bands of TFormFicCliQui.
 */
#include "stock_reports/FormFicCli.h"

#include "closing/Campos.h"
#include "finance/ContaCliente.h"
#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "platform/Dialogs.h"
#include "stock_reports/Auditoria.h"
#include "stock_reports/CamposEstoque.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

TFormFicCli::TFormFicCli(QWidget* parent)
    : TRelatorioBase(QStringLiteral(".: Movimento de Produto por clientes :."), parent, QStringLiteral("&Imprimir"),
                     QStringLiteral("&Sair"))
{
    Campo(QString(), new QLabel(QStringLiteral("Produtos por Clientes"), this));
    Edit3 = new QLineEdit(this);
    Edit3->setToolTip(QStringLiteral("Somente se o objetivo for filtrar a ficha com o codigo do cliente (se o "
                                     "faturamento for kestrom)"));
    Label1 = new QLabel(this);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    auto* cliente = new QWidget(this);
    auto* h = new QHBoxLayout(cliente);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(SpeedButton1);
    h->addWidget(Label1, 1);
    Campo(QStringLiteral("Codigo do Cliente"), Edit3);
    Campo(QString(), cliente);
    Edit1 = CampoCaixa(QStringLiteral("do Caixa Numero"));
    Edit2 = CampoCaixa(QStringLiteral("a"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({QStringLiteral("Analítico"), QStringLiteral("Sintético")});
    // Index 1, Sintético, is the default; Monta treats only index 0 as analytic.
    ComboBox1->setCurrentIndex(1);
    Campo(QStringLiteral("Tipo de Relatório"), ComboBox1);
    ComboBox2 = new QComboBox(this);
    ComboBox2->addItems({QStringLiteral("Papel Oficio"), QStringLiteral("Impressora 40 Col")});
    Campo(QStringLiteral("Impressão"), ComboBox2);
    Edit4 = new QLineEdit(QStringLiteral("0"), this);
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setText(QStringLiteral("..."));
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    Campo(QStringLiteral("Cod Produto"), Edit4);
    Campo(QString(), SpeedButton2);
    RadioGroup1 = new Cadastro::RadioGroup(QStringLiteral("| Tipo de Filtro |"),
                                           {QStringLiteral("Todas Vendas"), QStringLiteral("Somente C/Corrente")}, 2, this);
    RadioGroup1->SetItemIndex(0);
    Campo(QString(), RadioGroup1);
    EnterImprime(ComboBox1);
    EnterImprime(ComboBox2);
    EnterImprime(Edit4);
    BotaoRetornar->setToolTip(QStringLiteral("Retorna ao menu Principal"));

    Edit3->installEventFilter(this);
    Edit4->installEventFilter(this);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] {
        // Choosing no client clears the code field; either way focus goes back to it.
        const auto c = EscolheCliente(this);
        Edit3->setText(c ? QString::number(c->codigo) : QString());
        Edit3->setFocus();
    });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] {
        const QString codigo = CamposEstoque::EscolheProduto(this);
        // An empty choice or the code 0 leaves the product field unchanged.
        if (!codigo.isEmpty() && codigo != QLatin1String("0"))
            Edit4->setText(codigo);
    });
}

bool TFormFicCli::eventFilter(QObject* obj, QEvent* ev)
{
    // The checks run only on a focus loss that PassouAdiante accepts; a blank client code is not
    // looked up, and a blank product becomes 0, meaning all products.
    if (ev->type() == QEvent::FocusOut && PassouAdiante(ev)) {
        if (obj == Edit3 && !Edit3->text().trimmed().isEmpty())
            Edit3Exit();
        if (obj == Edit4 && Edit4->text().trimmed().isEmpty())
            Edit4->setText(QStringLiteral("0"));
    }
    // The base filter still sees every event, checked or not.
    return TRelatorioBase::eventFilter(obj, ev);
}

bool TFormFicCli::Edit3Exit()
{
    const QString texto = Edit3->text().trimmed();
    // Blank text is parsed as 0 and looked up like any other code; text that is no integer leaves
    // codigo empty, so it skips the query and reaches the not-found notice.
    const auto codigo = NumeroInteiro(texto.isEmpty() ? QStringLiteral("0") : texto);
    try {
        const auto nome = codigo ? NomeCliente(*Logon, *codigo) : std::nullopt;
        if (nome) {
            Label1->setText(*nome);
            return true;
        }
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return false;
    }
    Dialogs::Notice(QStringLiteral("       Cliente não Localizado        "));
    Edit3->setFocus();
    return false;
}

BandReport TFormFicCli::Monta()
{
    Auditoria::FiltroCliente f;
    f.cliente = Edit3->text();
    f.caixaDe = Caixa(Edit1);
    f.caixaAte = Caixa(Edit2);
    f.analitico = ComboBox1->currentIndex() == 0;
    // RadioGroup index 1 is Somente C/Corrente; index 0 takes all sales.
    f.somenteCorrente = RadioGroup1->ItemIndex() == 1;
    // A blank product is written back as 0, so the field shows the same value the filter uses.
    if (Edit4->text().trimmed().isEmpty())
        Edit4->setText(QStringLiteral("0"));
    f.produto = Edit4->text().trimmed();
    // The converted value is discarded; the call serves only to check that f.produto is a number.
    PtBr::ToNumber(f.produto);  // a product field that is no number ends here with the error box
    // The header joins the trimmed code with the name last put in Label1 by the lookup.
    BandReport r = TFormFicCliQui(Edit3->text().trimmed() + QStringLiteral(" - ") + Label1->text());
    r.dados = Auditoria::MovimentoCliente(*Logon, f);
    // The bar goes to 100 only after the rows are read.
    ProgressBar1->setValue(100);
    return r;
}

void TFormFicCli::Imprime() { Mostra(Monta()); }
