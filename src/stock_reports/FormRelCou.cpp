/*
 * Dialog for the cover/show report over a range of cash numbers. Monta takes the empty layout from
 * TFormRelCouQui, with the typed range in its heading, and fills it with Auditoria::Couver for the
 * two cash numbers read by Caixa.
 */
#include "stock_reports/FormRelCou.h"

#include "foundation/Logon.h"
#include "stock_reports/Auditoria.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

TFormRelCou::TFormRelCou(QWidget* parent)
    : TRelatorioBase(QStringLiteral("Relatorio Couver / Show"), parent, QStringLiteral("Imprimir"),
                     QStringLiteral("Retornar"))
{
    Campo(QString(), new QLabel(QStringLiteral("Relatório Couver\nRelatorio Couver"), this));
    Edit1 = CampoCaixa(QStringLiteral("Caixa de Numeros"));
    Edit2 = CampoCaixa(QStringLiteral("a"));
}

BandReport TFormRelCou::Monta()
{
    BandReport r = TFormRelCouQui(QStringLiteral("Caixa do periodo de:") + Edit1->text() + QStringLiteral(" a ") + Edit2->text());
    r.dados = Auditoria::Couver(*Logon, Caixa(Edit1), Caixa(Edit2));
    // The progress bar jumps to full only after the data is loaded.
    ProgressBar1->setValue(100);
    return r;
}
