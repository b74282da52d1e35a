/*
 * Asks for a range of cash numbers and shows the result report that TFormApuQui builds from
 * VendasRel::Apura, then closes the dialog.
 */
#include "stock_reports/FormApura.h"

#include "foundation/Cadastro.h"
#include "platform/CursorEspera.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "platform/PageReport.h"
#include "stock_reports/FormSaiQuiABC.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFormApura::TFormApura(QWidget* parent)
    : TRelatorioBase(QStringLiteral("Apura Resultado"), parent, QStringLiteral("&Imprimir"), QStringLiteral("&Retornar"))
{
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, Cadastro::Titulo(QStringLiteral("Apura Resultados"), this));
    Edit1 = CampoCaixa(QStringLiteral("Caixa de numeros "));
    Edit2 = CampoCaixa(QStringLiteral("a"));
}

void TFormApura::Imprime()
{
    // The fields are rewritten with the numbers Caixa returned, so the caption shows the range
    // actually queried.
    const qint64 de = Caixa(Edit1), ate = Caixa(Edit2);
    Edit1->setText(QString::number(de));
    Edit2->setText(QString::number(ate));
    std::unique_ptr<PageReport> r;
    // Any std::exception from the query or from building the report ends in a notice and keeps the
    // dialog open.
    try {
        r = TFormApuQui(EmEspera([&] { return VendasRel::Apura(*Logon, de, ate); }),
                        QStringLiteral("Caixas de numeros ") + Edit1->text() + QStringLiteral(" a ") + Edit2->text());
    } catch (const std::exception&) {
        Dialogs::Notice(QStringLiteral("|     Erro no relatório, verifique as datas     |"));
        return;
    }
    Mostra(*r);
    // The dialog closes only after the report has been shown.
    accept();
}
