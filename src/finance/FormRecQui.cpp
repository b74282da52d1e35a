/*
 * Builds the expense voucher page. It reads the first EMPRESA row for the company block, puts
 * today's date and a rule in the header, lists the four voucher values as caption-and-value rows,
 * and ends with a signature rule over "Gerência". MostraComprovanteDespesa builds the page with
 * the global Logon, previews it and turns a SqlError into an error box.
 */
#include "finance/FormRecQui.h"

#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "platform/Dialogs.h"
#include "platform/PageReport.h"
#include "platform/Relogio.h"
#include "platform/ReportBands.h"

#include <QDate>
#include <QSqlQuery>

std::unique_ptr<PageReport> TFormRecQui(TLogon& logon, const ComprovanteDespesa& c)
{
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Empresa"),
                                    QStringLiteral("select first 1 EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ from EMPRESA"),
                                    QStringLiteral("open"));
    // Five empty strings, so an empty EMPRESA table prints the captions with nothing after them.
    QStringList e(5);
    if (q.next())
        for (int i = 0; i < 5; ++i)
            e[i] = q.value(i).toString();
    // Only the first row is read, so the result set is released here.
    q.finish();
    BandReport r;
    r.titulo = QStringLiteral("COMPROVANTE DE DESPESAS");
    r.numeraPaginas = false;
    r.dataHora = false;
    r.empresa = {QStringLiteral("EMPRESA: ") + e[0], QStringLiteral("ENDEREÇO: ") + e[1], QStringLiteral("CIDADE: ") + e[2],
                 QStringLiteral("ESTADO: ") + e[3], QStringLiteral("CNPJ: ") + e[4]};
    r.cabecalho << PtBr::FormatDate(Relogio::Hoje()) << QString(60, u'_');
    // One line per value, captioned on its left; the sheet has no column captions.
    r.colunas = {{QString(), QStringLiteral("ROTULO"), 30}, {QString(), QStringLiteral("VALOR"), 150}};
    // The rows come in the fixed order Caixa, Data, Historico, Valor, and each value is printed
    // exactly as it was passed in.
    for (const auto& [rotulo, valor] : {std::pair{QStringLiteral("Caixa"), c.caixa}, std::pair{QStringLiteral("Data"), c.data},
                                        std::pair{QStringLiteral("Historico"), c.historico},
                                        std::pair{QStringLiteral("Valor"), c.valor}})
        r.dados.AdicionaTextos({rotulo, valor});
    // These two fields match the column names above: a caption 30 wide and a value 150 wide.
    r.dados.campos = {QStringLiteral("ROTULO"), QStringLiteral("VALOR")};
    // Room to sign above the rule.
    r.paragrafos = {{}, {}, {}, {QString(40, u'_'), Qt::AlignHCenter}, {QStringLiteral("Gerência"), Qt::AlignHCenter}};
    return std::make_unique<PageReport>(std::move(r));
}

void MostraComprovanteDespesa(const ComprovanteDespesa& c, QWidget* parent)
{
    try {
        TFormRecQui(*Logon, c)->Visualiza(parent);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
}
