#include "stock_reports/FormCompraQui.h"

#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "platform/PageReport.h"

namespace {

QStringList Linha(TLogon& logon, const QString& sql, const QVariantList& valores, int colunas)
{
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Pesquisa"), sql, valores, QStringLiteral("open"));
    QStringList r;
    const bool achou = q.next();
    for (int i = 0; i < colunas; ++i)
        r << (achou ? q.value(i).toString() : QString());
    return r;
}

QString Data(const std::optional<QDate>& d) { return d ? PtBr::FormatDate(*d) : QString(); }

// The general number format: no trailing zeros, the decimal comma.
QString Geral(Decimal v) { return v.FormatTrim(); }

}  // namespace

DadosCompraQui LeDadosCompraQui(TLogon& logon, const Compras::Cabecalho& pedido, const QList<Compras::Item>& itens,
                                const Compras::Totais& totais)
{
    DadosCompraQui d;
    d.empresa = Linha(logon,
                      QStringLiteral("select first 1 EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ, IESTADUAL from EMPRESA"),
                      {}, 6);
    d.fornecedor = Linha(logon,
                         QStringLiteral("select first 1 NOME, ENDERECO, CIDADE, ESTADO, CNPJ, ESTADUAL from FORNECEDOR "
                                        "where CODIGO = ?"),
                         {pedido.forne}, 6);
    d.pedido = pedido;
    d.itens = itens;
    d.subTotal = Compras::TotalTexto(totais.pedido);
    d.ipi = Compras::TotalTexto(totais.ipi);
    d.total = Compras::TotalTexto(totais.Geral());
    return d;
}

std::unique_ptr<PageReport> TFormCompraQui(const DadosCompraQui& d)
{
    auto r = std::make_unique<PageReport>(QStringLiteral("PEDIDO DE COMPRAS"), PageReport::Papel::A4);
    const QStringList rotulos{QStringLiteral("EMPRESA"), QStringLiteral("ENDEREÇO"), QStringLiteral("CIDADE"),
                              QStringLiteral("ESTADO"),  QStringLiteral("CNPJ"),     QStringLiteral("INSC ESTADUAL")};
    for (int i = 0; i < rotulos.size(); ++i)
        r->Cabecalho(rotulos[i] + QStringLiteral(": ") + d.empresa.value(i));
    r->Cabecalho(QStringLiteral("PEDIDO N. ") + QString::number(d.pedido.codigo));
    r->Cabecalho(QStringLiteral("FORNECEDOR"));
    for (int i = 0; i < rotulos.size(); ++i)
        r->Cabecalho(rotulos[i] + QStringLiteral(": ") + d.fornecedor.value(i));
    r->Cabecalho(QStringLiteral("Data do Pedido: ") + Data(d.pedido.data) + QStringLiteral("   PREVISTO ENTREGA: ")
                 + Data(d.pedido.entrega) + QStringLiteral("   PRAZO: ") + d.pedido.prazo);
    r->Cabecalho(QStringLiteral("OBS: ") + d.pedido.obs);
    r->Colunas({{QStringLiteral("CODIGO"), 14},
                {QStringLiteral("PRODUTO"), 42},
                {QStringLiteral("Quant"), 11, Qt::AlignRight},
                {QStringLiteral("CUSTO"), 11, Qt::AlignRight},
                {QStringLiteral("ICMS"), 11, Qt::AlignRight},
                {QStringLiteral("IPI"), 11, Qt::AlignRight}});
    for (const std::optional<Compras::Item>& i : Compras::LinhasFormulario(d.itens)) {
        if (i)
            r->Linha({i->codigo, i->nome, Geral(i->quant), Geral(i->custo), QString::number(i->icm),
                      QString::number(i->ipi)});
        else
            r->Linha({QString(), QString(), QString(), QString(), QString(), QString()});
    }
    r->Total(QStringLiteral("SUB-TOTAL"), d.subTotal.trimmed());
    r->Total(QStringLiteral("IPI"), d.ipi.trimmed());
    r->Total(QStringLiteral("Total"), d.total.trimmed());
    r->Texto(QStringLiteral("\n\n______________________          ______________________\n"
                            "Compras                                   Gerência"));
    return r;
}
