/*
 * Builds the waiter commission window: a cash-period range, a percentage, a list of employees, and
 * a choice of roll receipt or A4 page. Printing checks the percentage, takes the selection from
 * CamposComissao::Seleciona, and reads the sales per period through ComissaoGarcom. It then
 * previews a TFormComGarQui page or builds the text receipt and passes it to
 * ImprimeReciboComissao. TabComissao and imptexto keep the data of the last run.
 */
#include "finance/FormComGar.h"

#include "closing/Campos.h"
#include "finance/FormComGarQui.h"
#include "finance/FormComissao.h"
#include "foundation/Cadastro.h"
#include "foundation/FiltroEventos.h"
#include "foundation/Logon.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/PageReport.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TFormComGar::TFormComGar(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Relatorio de Comissão"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Cadastro::Titulo(QStringLiteral("Relatório Comissão"), this));
    CamposComissao::LinhaPeriodos(this, lay, QStringLiteral("Caixas de Numero"), Edit1, Edit2, SpeedButton1,
                                  SpeedButton2);
    auto* comissao = new QHBoxLayout;
    comissao->addWidget(new QLabel(QStringLiteral("Comissao"), this));
    Edit3 = new QLineEdit(QStringLiteral("0"), this);
    comissao->addWidget(Edit3);
    comissao->addStretch();
    lay->addLayout(comissao);
    lay->addWidget(new QLabel(QStringLiteral("Funcionario"), this));
    ListBox1 = new QListWidget(this);
    lay->addWidget(ListBox1, 1);
    RadioGroup1 = new Cadastro::RadioGroup(QStringLiteral("| Tipo do Relatório |"),
                                           {QStringLiteral("Impressora Bobina"), QStringLiteral("Impressora Papel A4")},
                                           2, this);
    // The roll receipt is the default.
    RadioGroup1->SetItemIndex(0);
    lay->addWidget(RadioGroup1);
    // A picture alone did not say what the button does: it carries its caption too.
    BitBtn1 = new QPushButton(QStringLiteral("&Imprimir"), this);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    BitBtn1->setToolTip(CamposComissao::kDicaImprimir);
    BitBtn2 = new QPushButton(QStringLiteral("Retornar"), this);
    lay->addLayout(Cadastro::Botoes({BitBtn1, BitBtn2}));
    // Enter moves from the first period field to the second and on to print; Enter in the
    // percentage also goes to print.
    EnterMoveFoco(Edit1, Edit2);
    EnterMoveFoco(Edit2, BitBtn1);
    connect(Edit3, &QLineEdit::returnPressed, this, [this] { BitBtn1->setFocus(); });
    // A percentage has no thousands: a typed "." is its decimal comma, so the
    // receipt prints "Comissao 8,50" where "8.50" was typed.
    new Cadastro::Filtro(Edit3, [this](QEvent* e) {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->text() != QLatin1String("."))
            return false;
        Edit3->insert(QStringLiteral(","));
        return true;
    });
    // A percentage that is no number is refused naming the field, never printed as 0.
    Cadastro::CampoNumero(Edit3, QStringLiteral("Comissao"), Cadastro::TipoNumero::Percentual);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormComGar::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

// The employee list is filled once, at construction.
void TFormComGar::FormCreate() { CamposComissao::Funcionarios(ListBox1); }

void TFormComGar::BitBtn1Click()
{
    // Whatever happens while printing, the button is usable again afterwards.
    BitBtn1->setEnabled(false);
    Imprime();
    BitBtn1->setEnabled(true);
}

void TFormComGar::Imprime()
{
    // TabComissao is emptied first, so a refused or failed run leaves no rows from an earlier one.
    TabComissao.clear();
    // A percentage that CampoNumero rejects stops the run before anything is read.
    if (!Cadastro::LeCampo(Edit3))
        return;
    const auto s = CamposComissao::Seleciona(ListBox1, Edit1, Edit2);
    // An empty result means the period or employee selection was refused, and nothing is read.
    if (!s)
        return;
    try {
        TabComissao = ComissaoGarcom(*Logon, s->de, s->ate, s->garcom);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return;
    }
    // Index 1 is "Impressora Papel A4"; the percentage is handed over as typed, decimal comma
    // included.
    if (RadioGroup1->ItemIndex() == 1) {
        TFormComGarQui rel(TabComissao);
        rel.QRLabelPeriodo = s->periodo;
        rel.Percentual = Edit3->text();
        rel.Relatorio()->Visualiza(this);
        return;
    }
    // Index 0 builds the roll receipt from the same rows and the percentage text.
    imptexto = ReciboComissao(TabComissao, s->funcionario, Edit3->text());
    ImprimeReciboComissao(imptexto);
}
