/*
 * Dialog that asks for a date period and a choice between birthdays and wedding anniversaries. It
 * fetches the matching customers through the free function Aniversariantes and shows them in a
 * TFormListAni listing whose title, date column and period heading follow that choice.
 */
#include "stock_reports/FormRelAniCas.h"

#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "stock_reports/CamposEstoque.h"
#include "stock_reports/FormListAni.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TFormRelAniCas::TFormRelAniCas(QWidget* parent)
    : TRelatorioBase(QStringLiteral(".: Relatório Aniversariantes / Casamentos Clientes :."), parent,
                     QStringLiteral("Imprimir"), QStringLiteral("Retornar"))
{
    MaskEdit1 = CampoData(QStringLiteral("Periodo "));
    MaskEdit2 = CampoData(QStringLiteral("a"));
    auto* grupo = new QGroupBox(QStringLiteral("| Tipos de Comemorações |"), this);
    auto* lay = new QVBoxLayout(grupo);
    Aniversariantes = new QRadioButton(QStringLiteral("0 - Aniversariantes"), grupo);
    Casamentos = new QRadioButton(QStringLiteral("0 - casamentos"), grupo);
    // Both radio buttons share the same group box, so checking one here means exactly one is
    // checked from the start.
    Aniversariantes->setChecked(true);
    lay->addWidget(Aniversariantes);
    lay->addWidget(Casamentos);
    Campo(QString(), grupo);
}

void TFormRelAniCas::Imprime()
{
    QDate inicio, fim;
    // An unreadable or invalid period ends the print with nothing shown.
    if (!CamposEstoque::LePeriodo(MaskEdit1, MaskEdit2, &inicio, &fim))
        return;
    const bool casamento = Casamentos->isChecked();
    // The scope prefix is needed because the member radio button named Aniversariantes hides the
    // free function of the same name.
    ReportData d = ::Aniversariantes(*Logon, inicio, fim, casamento);
    if (d.Linhas() == 0) {
        Dialogs::Notice(QStringLiteral("       Não Existe Aniversariante neste dia       "));
        return;
    }
    Mostra(TFormListAni(*Logon, std::move(d),
                        casamento ? QStringLiteral("Listagem Casamentos no Periodo")
                                  : QStringLiteral("Listagem Aniversariantes no Periodo"),
                        casamento ? QStringLiteral("CASAMENTO") : QStringLiteral("ANIVERSARIO"),
                        QStringLiteral("Periodo de ") + MaskEdit1->text() + QStringLiteral(" a ") + MaskEdit2->text()));
}
