/*
 * Supplier movement report. PeriodoEstoque is a shared helper that adds the two period date fields
 * with their hint. Monta checks both dates, takes the supplier code from the combo text and fills
 * the TFormBalFor layout with the rows from Auditoria::MovimentoFornecedor. Imprime previews the
 * report and closes the dialog only when Monta produced one.
 */
#include "stock_reports/FormEstFor.h"

#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "stock_reports/Auditoria.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

// The created edits are returned through the pointers, so callers must pass the addresses of their
// own member fields.
void PeriodoEstoque(TRelatorioBase& janela, QLineEdit** de, QLineEdit** ate)
{
    *de = janela.CampoData(QStringLiteral("Periodo"));
    *ate = janela.CampoData(QStringLiteral("a "));
    const QString dica = QStringLiteral("Informar o periodo em que o sistema deva\nGerar o balancete, pode ser de qualquer\nperiodo");
    (*de)->setToolTip(dica);
    (*ate)->setToolTip(dica);
    janela.BotaoRetornar->setToolTip(QStringLiteral("Retornar ao menu principal"));
}

TFormEstFor::TFormEstFor(QWidget* parent)
    : TRelatorioBase(QStringLiteral("Relatório por Fornecedor"), parent, QStringLiteral("&Imprimir"),
                     QStringLiteral("&Retorna"))
{
    Campo(QString(), new QLabel(QStringLiteral("Relatório por Fornecedor"), this));
    PeriodoEstoque(*this, &MaskEdit1, &MaskEdit2);
    ComboBox1 = new QComboBox(this);
    Campo(QStringLiteral("Fornecedores"), ComboBox1);
    try {
        ComboBox1->addItems(Auditoria::Fornecedores(*Logon));
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    // If the supplier list failed to load, the combo stays empty and the code read later parses as
    // 0.
    ComboBox1->setCurrentIndex(0);
}

std::optional<BandReport> TFormEstFor::Monta()
{
    const auto de = Data(MaskEdit1);
    if (!de) {
        Dialogs::Notice(QStringLiteral("  Falta a a data inicial..   "));
        return std::nullopt;
    }
    const auto ate = Data(MaskEdit2);
    if (!ate) {
        Dialogs::Notice(QStringLiteral("  Falta a a data final..   "));
        return std::nullopt;
    }
    // The supplier code is the first five characters: "00003 - NAME" gives 3.
    const qint64 fornecedor = ComboBox1->currentText().left(5).toLongLong();
    BandReport r = TFormBalFor(ComboBox1->currentText(),
                               QStringLiteral("PERIODO ") + MaskEdit1->text() + QStringLiteral(" A ") + MaskEdit2->text());
    r.dados = Auditoria::MovimentoFornecedor(*Logon, *de, *ate, fornecedor);
    ProgressBar1->setValue(100);
    return r;
}

void TFormEstFor::Imprime()
{
    // A missing date leaves the dialog open so the user can fill it in.
    if (auto r = Monta()) {
        Mostra(std::move(*r));
        accept();
    }
}
