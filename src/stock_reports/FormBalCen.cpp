/*
 * Dialog for the exits-by-cost-centre report. It reads a period and a cost centre from the GENERO
 * list, builds the layout with TFormBalCenQui and fills it with Auditoria::SaidasCentroCusto.
 * feito_ keeps the print button disabled after one report.
 */
#include "stock_reports/FormBalCen.h"

#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "stock_reports/Auditoria.h"
#include "stock_reports/FormEstFor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

TFormBalCen::TFormBalCen(QWidget* parent)
    : TRelatorioBase(QStringLiteral("Relatorio por Centro de Custo (Saida)"), parent, QStringLiteral("&Imprimir"),
                     QStringLiteral("&Retorna"))
{
    PeriodoEstoque(*this, &MaskEdit1, &MaskEdit2);
    ComboBox1 = new QComboBox(this);
    Campo(QStringLiteral("Centro de Custo"), ComboBox1);
    try {
        // On SqlError the message is shown and the list stays empty, so currentText is empty.
        ComboBox1->addItems(Auditoria::Generos(*Logon));
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    ComboBox1->setCurrentIndex(0);
    // Runs after the print action, which enables the button again.
    connect(BotaoImprimir, &QPushButton::clicked, this, [this] { BotaoImprimir->setEnabled(!feito_); });
}

std::optional<BandReport> TFormBalCen::Monta()
{
    const auto ate = Data(MaskEdit2);
    const auto de = Data(MaskEdit1);
    if (!de || !ate)
        return std::nullopt;
    // feito_ is set only once both dates convert, so a bad date leaves the button usable for
    // another try.
    feito_ = true;
    const QString periodo = QStringLiteral("Periodo de ") + MaskEdit1->text() + QStringLiteral(" a ") + MaskEdit2->text();
    BandReport r = TFormBalCenQui(ComboBox1->currentText(), periodo);
    // The first four characters of the item text are the centre code given to the query: "0002  -
    // NAME" gives "0002".
    r.dados = Auditoria::SaidasCentroCusto(*Logon, *de, *ate, ComboBox1->currentText().left(4));
    ProgressBar1->setValue(100);
    return r;
}

void TFormBalCen::Imprime()
{
    if (auto r = Monta())
        Mostra(std::move(*r));
}
