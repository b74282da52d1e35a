#include "finance/FormRecQui.h"

#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "platform/Dialogs.h"
#include "platform/PageReport.h"

#include <QDate>
#include <QSqlQuery>

std::unique_ptr<PageReport> TFormRecQui(TLogon& logon, const ComprovanteDespesa& c)
{
    auto r = std::make_unique<PageReport>(QStringLiteral("COMPROVANTE DE DESPESAS"), PageReport::Papel::Carta);
    r->NumeraPaginas(false);
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Empresa"),
                                    QStringLiteral("select first 1 EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ from EMPRESA"),
                                    QStringLiteral("open"));
    QStringList e(5);
    if (q.next())
        for (int i = 0; i < 5; ++i)
            e[i] = q.value(i).toString();
    q.finish();
    r->Cabecalho(QStringLiteral("EMPRESA: ") + e[0]);
    r->Cabecalho(QStringLiteral("ENDEREÇO: ") + e[1]);
    r->Cabecalho(QStringLiteral("CIDADE: ") + e[2]);
    r->Cabecalho(QStringLiteral("ESTADO: ") + e[3]);
    r->Cabecalho(QStringLiteral("CNPJ: ") + e[4]);
    r->Cabecalho(PtBr::FormatDate(QDate::currentDate()));
    r->Texto(QString(60, u'_'));
    r->Total(QStringLiteral("Caixa"), c.caixa);
    r->Total(QStringLiteral("Data"), c.data);
    r->Total(QStringLiteral("Historico"), c.historico);
    r->Total(QStringLiteral("Valor"), c.valor);
    r->Texto(QString(), Qt::AlignLeft, 0, false, 3);
    r->Texto(QString(40, u'_'), Qt::AlignCenter);
    r->Texto(QStringLiteral("Gerência"), Qt::AlignCenter);
    return r;
}

void MostraComprovanteDespesa(const ComprovanteDespesa& c, QWidget* parent)
{
    try {
        TFormRecQui(*Logon, c)->Visualiza(parent);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
}
