/*
 * Asks for a first and last cash period, loads the expenses recorded in that range and previews
 * them as the report built by TFormDespQui. Both fields take digits only, and each has a picker
 * button that fills it through EscolheCaixa. BitBtn1Click checks both fields before any query,
 * then runs the query and the company-name lookup. It closes the dialog once the preview returns.
 * Whenever the dialog finishes, by either button, the open tables are closed.
 */
#include "finance/FormRelDesp.h"
#include "finance/RelatorioBase.h"
#include "finance/FormVerCaixa.h"

#include "finance/FormDespQui.h"
#include "foundation/Cadastro.h"
#include "foundation/Config.h"
#include "foundation/Janelas.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/PageReport.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFormRelDesp::TFormRelDesp(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: Relatório de despesas :."));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Cadastro::Titulo(QStringLiteral("Relatório de Despesas"), this));
    auto* g = new QGridLayout;
    Edit1 = new QLineEdit(QStringLiteral("0"), this);
    Edit2 = new QLineEdit(QStringLiteral("0"), this);
    SpeedButton1 = new QToolButton(this);
    SpeedButton2 = new QToolButton(this);
    for (QLineEdit* e : {Edit1, Edit2})
        SoDigitos(e);
    for (QToolButton* b : {SpeedButton1, SpeedButton2}) {
        b->setText(QStringLiteral("..."));
        b->setFocusPolicy(Qt::NoFocus);
    }
    // Each picker is bound to its own field, so the first button only ever fills Edit1 and the
    // second only Edit2.
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { EscolheCaixa(Edit1, this); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { EscolheCaixa(Edit2, this); });
    g->addWidget(new QLabel(QStringLiteral("Caixa Numero de "), this), 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(SpeedButton1, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("a"), this), 0, 3);
    g->addWidget(Edit2, 0, 4);
    g->addWidget(SpeedButton2, 0, 5);
    lay->addLayout(g);
    BitBtn1 = new QPushButton(QStringLiteral("&Imprimir"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Retornar"), this);
    // Auto-default is off on both buttons, so Enter in a field is left to the EnterCadeia chain
    // instead of pressing a button.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    BitBtn1->setToolTip(QStringLiteral("Imprimir Relatorio\rCaso haja problema com a impressão\rtalves seja necessario "
                                       "configurar a impressora\rno menu \"Configuração da impressora\""));
    BitBtn2->setToolTip(QStringLiteral("Retornar ao menu principal"));
    lay->addLayout(Cadastro::Botoes({BitBtn1, BitBtn2}));
    Cadastro::EnterCadeia({Edit1, Edit2, BitBtn1});
    connect(BitBtn1, &QPushButton::clicked, this, &TFormRelDesp::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Runs on accept and reject alike, so the tables close after a preview as well as on Retornar.
    connect(this, &QDialog::finished, this, [] { Logon->FechaTabelas(); });
}

void TFormRelDesp::BitBtn1Click()
{
    // An empty or cleared field is no period: refused, not read as period 0.
    const auto primeiro = CaixaDoCampo(Edit1);
    // The last field is read only when the first one reads, so a bad first field stops the check
    // there.
    const auto ultimo = primeiro ? CaixaDoCampo(Edit2) : std::nullopt;
    if (!primeiro || !ultimo || !IntervaloCaixas(*primeiro, *ultimo, Edit2))
        return;
    // Disabled while the query runs. It is enabled again only on a database error, since success
    // closes the dialog.
    BitBtn1->setEnabled(false);
    const QString de = QString::number(*primeiro);
    const QString ate = QString::number(*ultimo);
    std::unique_ptr<PageReport> r;
    try {
        // The numbers go through text and back to int, so the subtitle and the query use the same
        // values: periods 5 and 7 give "Caixas de N. 5 a 7".
        r = TFormDespQui(LeDespesasPeriodo(*Logon, de.toInt(), ate.toInt()),
                         QStringLiteral("Caixas de N. ") + de + QStringLiteral(" a ") + ate,
                         Logon->Valor(QStringLiteral("select first 1 EMPRESA from EMPRESA")).toString());
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        BitBtn1->setEnabled(true);
        return;
    }
    r->Visualiza(this);
    accept();
}
