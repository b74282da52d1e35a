/*
 * Reads a period, computes the per-code totals over it with LivroCaixa::CalculaTotais and previews
 * them through TFormDespQui2. Gerar disables itself while it runs. Both Retornar and the end of a
 * successful run go through close, so closeEvent releases the open tables.
 */
#include "finance/FormMedia.h"
#include "finance/RelatorioBase.h"

#include "finance/FormDespQui2.h"
#include "finance/PagarCampos.h"
#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Cadastro;

TFormMedia::TFormMedia(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(":: Relatório Por Codigos de Desp/Creditos ::"));
    auto* lay = new QVBoxLayout(this);
    auto* periodo = new QHBoxLayout;
    MaskEdit1 = PagarCampos::CampoData(this);
    MaskEdit2 = PagarCampos::CampoData(this);
    periodo->addWidget(new QLabel(QStringLiteral("Periodo"), this));
    periodo->addWidget(MaskEdit1);
    periodo->addWidget(new QLabel(QStringLiteral("a"), this));
    periodo->addWidget(MaskEdit2);
    periodo->addStretch(1);
    lay->addLayout(periodo);
    CheckBox1 = new QCheckBox(QStringLiteral("Somente as com movimento"), this);
    CheckBox1->setChecked(true);
    lay->addWidget(CheckBox1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    lay->addWidget(ProgressBar1);
    BitBtn1 = new QPushButton(QStringLiteral("&Gerar"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Retornar"), this);
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    lay->addLayout(Botoes({BitBtn1, BitBtn2}));
    resize(440, 200);

    // Enter moves from the start date to the end date and then to Gerar.
    EnterCadeia({MaskEdit1, MaskEdit2, BitBtn1});
    connect(BitBtn1, &QPushButton::clicked, this, &TFormMedia::BitBtn1Click);
    // close, rather than reject, is used so that closeEvent runs and FormClose releases the
    // tables.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
}

void TFormMedia::BitBtn1Click()
{
    const auto de = PagarCampos::Data(MaskEdit1), ate = PagarCampos::Data(MaskEdit2);
    // A date that does not parse, or a pair that IntervaloDatas rejects, stops here with Gerar
    // still enabled.
    if (!de || !ate || !IntervaloDatas(*de, *ate, MaskEdit2))
        return;
    BitBtn1->setEnabled(false);
    try {
        // The checkbox is passed as the flag that keeps only the codes with movement.
        Totais = LivroCaixa::CalculaTotais(*Logon, *de, *ate, CheckBox1->isChecked());
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        // Re-enabled only on failure, so the user can correct the dates and run again.
        BitBtn1->setEnabled(true);
        return;
    }
    // The bar goes straight from 0 to 100; it shows no progress in between.
    ProgressBar1->setValue(100);
    TFormDespQui2::Visualiza(Totais,
                             QStringLiteral("PERIODO DE  : ") + MaskEdit1->text() + QStringLiteral("  A  ") + MaskEdit2->text(),
                             this);
    // Closing also runs FormClose through closeEvent.
    close();
}

void TFormMedia::FormClose()
{
    // Skipped when there is no global logon, so closing never dereferences a null one.
    if (Logon)
        Logon->FechaTabelas();
}

void TFormMedia::closeEvent(QCloseEvent* e)
{
    FormClose();
    QDialog::closeEvent(e);
}
