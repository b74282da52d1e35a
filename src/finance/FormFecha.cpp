/*
 * Dialog that prints the closing report for one cash period on one terminal. At construction the
 * terminal comes from NumTerminal, the period from the first CONTCAIXA row, and a hidden lock
 * value from the INI file. On first show the period fields are disabled when the lock is neither
 * "S" nor "N". Imprimir checks the fields, reads the data with Fechamento::Le, builds the lines
 * with Fechamento::Monta, and then previews or prints.
 */
#include "finance/FormFecha.h"
#include "finance/FormVerCaixa.h"
#include "platform/CursorEspera.h"

#include "foundation/Cadastro.h"
#include "foundation/Config.h"
#include "foundation/FormVisao.h"
#include "foundation/Janelas.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kBaresIni = QStringLiteral("c:\\kestrom\\Bares\\Bares.INI");

// Re-enables the print button however the print ends.
struct Reabilita {
    QPushButton* botao;
    // The destructor runs on every way out of BitBtn2Click, including the early returns and any
    // exception, so the button never stays disabled.
    ~Reabilita() { botao->setEnabled(true); }
};

}  // namespace

TFormFecha::TFormFecha(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Fechamento Movimento do Caixa"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Cadastro::Titulo(QStringLiteral("Fechamento do Caixa"), this));
    lay->addWidget(new QLabel(QStringLiteral("Movimento do Caixa - Não Fiscal"), this));

    auto* campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Numero do caixa"), this), 0, 0);
    Edit1 = new QLineEdit(this);
    // Only digits: the period is a whole number.
    SoDigitos(Edit1);
    campos->addWidget(Edit1, 0, 1);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText(QStringLiteral("..."));
    // Focus and Tab skip the picker, so Enter in Edit1 goes straight on to Imprimir.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    campos->addWidget(SpeedButton1, 0, 2);
    campos->addWidget(new QLabel(QStringLiteral("Terminal"), this), 1, 0);
    Edit17 = new QLineEdit(this);
    campos->addWidget(Edit17, 1, 1);
    lay->addLayout(campos);

    RadioGroup2 = new Cadastro::RadioGroup(QStringLiteral("Tipo de Relatório"),
                                           {QStringLiteral("Resumido"), QStringLiteral("Completo")}, 2, this);
    // Resumido is preselected; MontaRelatorio treats index 1 as Completo.
    RadioGroup2->SetItemIndex(0);
    lay->addWidget(RadioGroup2);
    CheckBox1 = new QCheckBox(QStringLiteral("Forçar Visualizar"), this);
    CheckBox2 = new QCheckBox(QStringLiteral("Incluir Cod/Vlr Unitário (2 lin p/prod)"), this);
    CheckBox3 = new QCheckBox(QStringLiteral("Incaluir listagem Cancelamento"), this);
    lay->addWidget(CheckBox1);
    lay->addWidget(CheckBox2);
    lay->addWidget(CheckBox3);
    Edit6 = new QLineEdit(this);
    // Edit6 only holds the lock value and is never shown.
    Edit6->hide();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    lay->addWidget(ProgressBar1);

    BitBtn2 = new QPushButton(QStringLiteral("Imprimir"), this);
    BitBtn3 = new QPushButton(QStringLiteral("Retornar"), this);
    BitBtn2->setAutoDefault(false);
    BitBtn3->setAutoDefault(false);
    BitBtn2->setToolTip(QStringLiteral("Imprimir Relatorio\rCaso haja problema com a impressão\rtalves seja necessario "
                                       "configurar a impressora\rno menu \"Configuração da impressora\""));
    lay->addLayout(Cadastro::Botoes({BitBtn2, BitBtn3}));

    Cadastro::EnterVai(Edit1, BitBtn2);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormFecha::SpeedButton1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormFecha::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);

    Edit17->setText(NumTerminal);
    // The lock defaults to "S". When the INI file exists, the value LeConfig returns for 2
    // replaces it, unless that value is blank.
    Edit6->setText(QStringLiteral("S"));
    if (ExisteConfig(kBaresIni)) {
        const QString trava = LeConfig(kBaresIni, 2).trimmed();
        Edit6->setText(trava.isEmpty() ? QStringLiteral("S") : trava);
    }
    try {
        Edit1->setText(QString::number(Logon->Valor(QStringLiteral("select first 1 CAIXA from CONTCAIXA")).toInt()));
    } catch (const SqlError& e) {
        // A failed read leaves the period at "0" and shows the error, but the dialog still opens.
        Edit1->setText(QStringLiteral("0"));
        Dialogs::Error(e.Text());
    }
}

void TFormFecha::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // mostrada_ makes FormShow run on the first show only, not each time the dialog reappears.
    if (!mostrada_) {
        mostrada_ = true;
        FormShow();
    }
}

void TFormFecha::FormShow()
{
    const QString trava = Edit6->text();
    // A user who may not choose the period reports only the one shown at opening.
    if (trava != QLatin1String("S") && trava != QLatin1String("N")) {
        Edit1->setEnabled(false);
        SpeedButton1->setEnabled(false);
    }
}

void TFormFecha::SpeedButton1Click()
{
    EscolheCaixa(Edit1, this);
}

void TFormFecha::MontaRelatorio()
{
    // A terminal that is not a number falls back to NumTerminal, and a bad period falls back to
    // "0". The report header then shows the values actually used.
    if (!Inteiro(Edit17->text()))
        Edit17->setText(NumTerminal);
    if (!Inteiro(Edit1->text()))
        Edit1->setText(QStringLiteral("0"));
    const int caixa = Inteiro(Edit1->text()).value_or(0);
    const int terminal = Inteiro(Edit17->text()).value_or(0);
    const Fechamento::Dados d = EmEspera([&] { return Fechamento::Le(*Logon, caixa, terminal); });
    Fechamento::Opcoes o;
    // Each option comes straight from its control at the moment of printing.
    o.completo = RadioGroup2->ItemIndex() == 1;
    o.duasLinhas = CheckBox2->isChecked();
    o.cancelamentos = CheckBox3->isChecked();
    const Fechamento::Cabecalho c{NomeEmpresa,   EnderecoEmpresa, CidadeEmpresa,
                                  EstadoEmpresa, Edit1->text(), Edit17->text()};
    // The text is reset before its lines are replaced by the built report.
    IniciaTexto(imptexto);
    imptexto.Lines = Fechamento::Monta(d, o, c);
}

void TFormFecha::BitBtn2Click()
{
    // Disabled for the whole build and print, so a second click cannot start another run.
    BitBtn2->setEnabled(false);
    Reabilita reabilita{BitBtn2};
    try {
        MontaRelatorio();
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return;
    }
    // Forçar Visualizar only previews; nothing is sent to the printer.
    if (CheckBox1->isChecked()) {
        Visualiza(imptexto.Lines, this);
        return;
    }
    OpcoesImpressao opcoes;
    // The payment printer route gets command mode on, with CodImpNormal as its opening sequence.
    opcoes.comando = true;
    opcoes.abertura = CodImpNormal;
    DirecionaImpressao(imptexto, Impressora::Pagamento, opcoes);
}
