#include "closing/RegistroVenda.h"
#include "foundation/CashPeriod.h"

#include "foundation/Logon.h"
#include "service/Pricing.h"

#include <QHash>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <limits>

namespace {

const QString kJaFechada = QStringLiteral("  Comanda ja foi fechada em outro terminal...  ");
const QString kAlterada =
    QStringLiteral("  Comanda alterada em outro terminal... Confira a conta e feche novamente.  ");
const QString kCaixaFechado = QStringLiteral("|       Caixa Fechado...  Favor Abrir primeiro o Caixa.       |");
const QString kClienteInvalido = QStringLiteral("    Cliente Não Localizado..       |");
const QString kErro = QStringLiteral("  Venda nao gravada: ");

// A refusal found while writing: the transaction is rolled back and the
// dialog gets the state and its notice.
struct Recusa {
    ResultadoVenda::Estado estado;
    QString mensagem;
};
// The sale of a receipt number drawn beforehand is already in FATURA.
struct JaGravada {};

QList<QSqlRecord> Le(TLogon& l, const QString& sql, const QVariantList& valores)
{
    QSqlQuery& q = l.ExecutaSql(QStringLiteral("RegistroVenda"), sql, valores, QStringLiteral("OPEN"));
    const QSqlRecord forma = l.FormaDasLinhas(q);
    QList<QSqlRecord> r;
    while (q.next()) {
        QSqlRecord linha = forma;
        for (int i = 0; i < linha.count(); ++i)
            linha.setValue(i, q.value(i));
        r << linha;
    }
    if (q.lastError().isValid())
        throw SqlError(q.lastError().text(), sql);
    q.finish();
    return r;
}

Decimal Dec(const QSqlRecord& r, const char* campo) { return Decimal::FromVariant(r.value(campo)); }
QVariant D(const Decimal& d) { return SqlDecimal(d); }

std::optional<qint64> Inteiro(const QString& s)
{
    bool ok = false;
    const qint64 v = s.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

QString SeisDigitos(const QString& codigo)
{
    const auto n = Inteiro(codigo);
    return n ? QStringLiteral("%1").arg(*n, 6, 10, QLatin1Char('0')) : codigo.trimmed();
}

struct Produto {
    bool existe = false;
    bool composicao = false;
    Decimal valor, custo;
};

struct Componente {
    QString codprod;
    Decimal quant, valor, custo;
};

// Everything the rows of one sale need, written inside the caller's transaction.
class Gravador {
public:
    Gravador(TLogon& l, const Venda& v, ResultadoVenda& r) : l_(l), v_(v), r_(r) {}

    void Grava()
    {
        Reivindica();
        LePeriodo();
        if (v_.numero > 0) {
            if (l_.Valor(QStringLiteral("select count(*) from FATURA where NOTA = ?"), {v_.numero}).toInt() > 0)
                throw JaGravada{};
            r_.numero = v_.numero;
        } else {
            r_.numero = l_.GeraId(QStringLiteral("BORDA"));
        }
        r_.cupom = QStringLiteral("%1").arg(r_.numero, 6, 10, QLatin1Char('0'));
        Recebimentos();
        Fatura();
        Servicos();
        Estoque();
        RemoveItens();
    }

private:
    TLogon& l_;
    const Venda& v_;
    ResultadoVenda& r_;
    QSqlRecord cab_;
    QHash<QString, Produto> produtos_;
    QHash<QString, QList<Componente>> kits_;

    QVariantList Carimbo() const { return {r_.caixa, r_.terminal.toInt()}; }
    QString ClienteHist() const { return v_.clienteConsultado.isEmpty() ? v_.cliente : v_.clienteConsultado; }
    qint64 Cliente() const { return Inteiro(v_.cliente).value_or(1); }

    // The comanda is taken before anything is written: a second terminal finds
    // it gone (or waits for us and then conflicts) and records nothing.
    void Reivindica()
    {
        if (v_.origem == OrigemVenda::Balcao)
            return;
        const auto cab = Le(l_, QStringLiteral("select * from CABMESA where MESA = ?"), {v_.mesa});
        if (cab.isEmpty() || (v_.idCabMesa != 0 && cab[0].value("ID").toLongLong() != v_.idCabMesa))
            throw Recusa{ResultadoVenda::Estado::JaFechada, kJaFechada};
        cab_ = cab[0];
        if (Dec(cab_, "VALOR").Rounded(2) != v_.totais.adiantamento)
            throw Recusa{ResultadoVenda::Estado::Alterada, kAlterada};
        if (l_.Executa(QStringLiteral("delete from CABMESA where ID = ?"), {cab_.value("ID")}) != 1)
            throw Recusa{ResultadoVenda::Estado::JaFechada, kJaFechada};
    }

    void LePeriodo()
    {
        r_.caixa = CashPeriod::Aberto(l_);
        if (r_.caixa <= 0)
            throw Recusa{ResultadoVenda::Estado::CaixaFechado, kCaixaFechado};
    }

    void Recarq(const QString& duplicata, const QString& nome, const QDate& vencimento, const QDate& baixa,
                const Decimal& valor)
    {
        l_.Executa(QStringLiteral("insert into RECARQ (DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, "
                                  "VENDEDOR, NFISCAL, CAIXA, TERMINAL, VALOR) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {duplicata, Cliente(), nome.left(30), r_.data, vencimento,
                    baixa.isValid() ? QVariant(baixa) : QVariant(QMetaType::fromType<QDate>()), v_.vendedor,
                    r_.numero, r_.caixa, r_.terminal.toInt(), D(valor)});
    }

    void Recebimentos()
    {
        const QString sufixo = QStringLiteral("-") + r_.cupom;
        const QDate vencimento = v_.vencimento.isValid() ? v_.vencimento : r_.data;
        if (v_.totais.adiantamento > Decimal())
            Recarq(v_.pagamentoAnti.left(2) + sufixo, v_.nomeCliente, r_.data, r_.data, v_.totais.adiantamento);
        QList<LinhaPagamento> linhas = v_.pagamentos;
        std::stable_sort(linhas.begin(), linhas.end(),
                         [](const LinhaPagamento& a, const LinhaPagamento& b) { return a.cod < b.cod; });
        for (const LinhaPagamento& p : linhas) {
            if (p.valor.IsZero())
                continue;
            const QString dup = QStringLiteral("%1").arg(p.cod, 2, 10, QLatin1Char('0')) + sufixo;
            if (p.bx == QLatin1String("S"))
                Recarq(dup, v_.nomeCliente, vencimento, r_.data, p.valor);
            else
                Recarq(dup, v_.nomeCliente, vencimento.addDays(v_.prazo), QDate(), p.valor);
        }
        // The change leaves the drawer: its row is part of the sale like any other.
        if (v_.totais.troco && v_.totais.diferenca > Decimal())
            Recarq(QStringLiteral("01") + sufixo, v_.legenda, r_.data, r_.data, -v_.totais.diferenca);
    }

    void Fatura()
    {
        if (v_.origem == OrigemVenda::Balcao) {
            l_.Executa(QStringLiteral("insert into FATURA (NOTA, CAIXA, DATA, CLIENTE, VALOR, VENDEDOR, TERMINAL, "
                                      "BALCAO) values (?, ?, ?, ?, ?, ?, ?, 1)"),
                       {r_.numero, r_.caixa, r_.data, v_.legenda.left(24), D(v_.totais.somaItens), v_.vendedor,
                        r_.terminal.toInt()});
            return;
        }
        // A name too long for the INTEGER column (a phone number) counts as no number.
        qint64 comanda = Inteiro(v_.mesa).value_or(0);
        if (comanda < 0 || comanda > std::numeric_limits<qint32>::max())
            comanda = 0;
        l_.Executa(QStringLiteral("insert into FATURA (NOTA, CAIXA, DATA, CLIENTE, VALOR, VENDEDOR, COMANDA, "
                                  "DELYENTREGA, DELYTAXA, TERMINAL) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {r_.numero, r_.caixa, r_.data, v_.legenda.left(24), D(v_.totais.aPagar), v_.vendedor, comanda,
                    v_.delyEntrega, v_.delyTaxa.ToDouble(), r_.terminal.toInt()});
    }

    void Servico(int tipo, const Decimal& valor, const QVariant& codigo)
    {
        l_.Executa(QStringLiteral("insert into SERVICO (ID, DATA, TIPO, CAIXA, VALOR, CODIGO, CONTROLE, TERMINAL) "
                                  "values (GEN_ID(OUTROS, 1), ?, ?, ?, ?, ?, ?, ?)"),
                   {r_.data, tipo, r_.caixa, D(valor), codigo, r_.numero, r_.terminal.toInt()});
    }

    void Servicos()
    {
        const Totais& t = v_.totais;
        if (!t.servico.IsZero())
            for (const ParteServico& p : RateiaServico(v_.itens, t.servico))
                Servico(1, p.valor, p.vendedor);
        const QVariant nulo(QMetaType::fromType<int>());
        if (!t.couvert.IsZero())
            Servico(2, t.couvert, nulo);
        if (!t.taxaEntrega.IsZero())
            Servico(9, t.taxaEntrega, v_.vendedor);
        if (!t.desconto.IsZero())
            Servico(6, t.desconto, nulo);
    }

    // The products of the whole sale in one read instead of one per item; codes
    // not found still get their empty entry, so nothing is read twice.
    void LeProdutos()
    {
        QStringList codigos;
        auto junta = [&](const QString& c) {
            if (!c.isEmpty() && c.size() <= 14 && !produtos_.contains(c) && !codigos.contains(c))
                codigos << c;
        };
        for (const ItemVenda& i : v_.itens) {
            if (i.codigo.startsWith(u'/')) {
                for (const QString& bruto : SaboresFracao(i.codigo).codigo)
                    junta(SeisDigitos(bruto));
            } else {
                junta(i.codigo.startsWith(u'*') ? i.codigo.mid(1, 14) : i.codigo);
            }
        }
        constexpr int kLote = 50;
        for (int de = 0; de < codigos.size(); de += kLote) {
            const QStringList lote = codigos.mid(de, kLote);
            QStringList marcas;
            QVariantList valores;
            for (const QString& c : lote) {
                marcas << QStringLiteral("?");
                valores << c;
                produtos_.insert(c, Produto{});
            }
            for (const QSqlRecord& r :
                 Le(l_, QStringLiteral("select CODIGO, COMPOSICAO, VALOR, CUSTO from PRODUTOS where CODIGO in (") +
                            marcas.join(u',') + u')',
                    valores)) {
                // The database compares codes ignoring trailing blanks; so does this.
                const QString achado = r.value("CODIGO").toString().trimmed();
                for (const QString& c : lote) {
                    Produto& p = produtos_[c];
                    if (p.existe || c.trimmed() != achado)  // a code registered twice: its first row
                        continue;
                    p.existe = true;
                    p.composicao = r.value("COMPOSICAO").toString().trimmed() == QLatin1String("S");
                    p.valor = Dec(r, "VALOR");
                    p.custo = Dec(r, "CUSTO");
                }
            }
        }
    }

    const Produto& LeProduto(const QString& codigo)
    {
        auto it = produtos_.find(codigo);
        if (it != produtos_.end())
            return *it;
        Produto p;
        if (codigo.size() > 14)  // longer than PRODUTOS.CODIGO: no product has it
            return *produtos_.insert(codigo, p);
        const auto r =
            Le(l_, QStringLiteral("select COMPOSICAO, VALOR, CUSTO from PRODUTOS where CODIGO = ?"), {codigo});
        if (!r.isEmpty()) {
            p.existe = true;
            p.composicao = r[0].value("COMPOSICAO").toString().trimmed() == QLatin1String("S");
            p.valor = Dec(r[0], "VALOR");
            p.custo = Dec(r[0], "CUSTO");
        }
        return *produtos_.insert(codigo, p);
    }

    const QList<Componente>& LeKit(const QString& codigo)
    {
        auto it = kits_.find(codigo);
        if (it != kits_.end())
            return *it;
        QList<Componente> c;
        for (const QSqlRecord& r :
             Le(l_, QStringLiteral("select k.CODPROD, k.QUANT, p.VALOR, p.CUSTO from KITPROD k "
                                   "left join PRODUTOS p on p.CODIGO = k.CODPROD where k.CODIGO = ? order by k.ID"),
                {codigo}))
            c << Componente{r.value("CODPROD").toString(), Dec(r, "QUANT"), Dec(r, "VALOR"), Dec(r, "CUSTO")};
        return *kits_.insert(codigo, c);
    }

    // One ESTFIC row; every row of the sale carries the order, waiter, customer and stamp.
    void Estfic(const QString& codigo, const QString& historico, const Decimal& saida, const Decimal& valor,
                bool nota, int vendedor, const std::optional<Decimal>& custo = std::nullopt)
    {
        l_.Executa(QStringLiteral("insert into ESTFIC (ID, DATA, CODIGO, HISTORICO, SAIDA, VALOR, CUSTO, NFISCAL, "
                                  "PEDIDO, VENDEDOR, CLIENTE, CAIXA, TERMINAL) "
                                  "values (GEN_ID(ESTFIC, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {r_.data, codigo, historico.left(120), D(saida), D(valor),
                    custo ? QVariant(custo->ToDouble()) : QVariant(QMetaType::fromType<double>()),
                    nota ? QVariant(r_.numero) : QVariant(QMetaType::fromType<qint64>()), r_.numero, vendedor,
                    Cliente(), r_.caixa, r_.terminal.toInt()});
    }

    void Estoque()
    {
        const Totais& t = v_.totais;
        const QString cli = ClienteHist();
        const bool entrega = t.taxaEntrega > Decimal();
        LeProdutos();
        if (v_.consumacaoMinima > Decimal() && v_.consumacaoMinima > t.somaItens) {
            const QString h = (entrega ? QStringLiteral("#DELIvery  Cli: ") : QStringLiteral("Cli: ")) + cli +
                              QStringLiteral("   Consumacao ");
            Estfic(QStringLiteral("1"), h.left(29), Decimal(), v_.consumacaoMinima - t.somaItens, true,
                   v_.itens.isEmpty() ? 0 : v_.itens.last().vend);
        }
        for (const ItemVenda& i : v_.itens) {
            const QString valorTexto = i.valor.FormatTrim();
            const QString codigo = i.codigo.startsWith(u'*') ? i.codigo.mid(1, 14) : i.codigo;
            const Produto& p = LeProduto(codigo);
            bool feito = false;
            if (p.existe && p.composicao) {
                const Decimal valorKit = p.valor;
                for (const Componente& c : LeKit(codigo))
                    Estfic(c.codprod, (QStringLiteral("Cli: ") + cli + QStringLiteral("   Valor: ") + valorTexto).left(29),
                           c.quant * i.quant, valorKit, false, i.vend);
                Estfic(codigo, i.nomep.left(29), i.quant, i.valor, true, i.vend);
                feito = true;
            }
            if (i.codigo.startsWith(u'/')) {
                Fracao(i, cli, valorTexto, entrega);
                feito = true;
            }
            // A counter sale names itself unless a comanda closing of this run said otherwise.
            const bool avulsa = v_.origem == OrigemVenda::Balcao && v_.vendaBalcao != QLatin1String("S");
            if (!feito)
                Estfic(i.codigo,
                       (avulsa ? QStringLiteral("Venda Balcao Valor: ") + valorTexto
                               : QStringLiteral("Cli: ") + cli + QStringLiteral("   Valor: ") + valorTexto)
                           .left(29),
                       i.quant, i.valor, true, i.vend);
        }
    }

    void Fracao(const ItemVenda& i, const QString& cli, const QString& valorTexto, bool entrega)
    {
        const Sabores s = SaboresFracao(i.codigo);
        int n = 0;
        for (const QString& c : s.codigo)
            n += c.trimmed().isEmpty() ? 0 : 1;
        static const Decimal partes[] = {Decimal::FromInt(1), Decimal::FromInt(1), Decimal::FromMilli(500),
                                         Decimal::FromMilli(330), Decimal::FromMilli(250)};
        const Decimal parte = partes[qBound(0, n, 4)];
        // ESTFIC.CODIGO holds 14 characters, a fraction code up to 30: the flavour
        // rows below carry the stock, this row the sale.
        Estfic(i.codigo.left(14), i.nomep, i.quant, i.valor, true, i.vend);
        QString texto;
        if (v_.vendaBalcao != QLatin1String("S"))
            texto = QStringLiteral("Venda Balcao Valor: ") + valorTexto;
        else if (!entrega)
            texto = QStringLiteral("Cli: ") + cli + QStringLiteral("   Valor: ") + valorTexto;
        else
            texto = QStringLiteral("#DELIvery ") + i.nomep;
        for (const QString& bruto : s.codigo) {
            const QString codigo = SeisDigitos(bruto);
            if (codigo.isEmpty())
                continue;
            const Produto& p = LeProduto(codigo);
            if (p.existe && p.composicao) {
                const QString h = QStringLiteral("Cli: ") + cli + QStringLiteral("Cx:") + QString::number(r_.caixa) +
                                  QStringLiteral(" Valor:") + valorTexto;
                for (const Componente& c : LeKit(codigo))
                    Estfic(c.codprod, h.left(29), c.quant * i.quant * parte, c.valor, false, i.vend, c.custo);
            } else {
                Estfic(codigo, texto.left(29), i.quant * parte, i.valor, false, i.vend,
                       p.existe ? std::optional<Decimal>(p.custo) : std::nullopt);
            }
        }
    }

    // Only the rows billed leave the comanda; an item launched meanwhile keeps
    // it open under a fresh header.
    void RemoveItens()
    {
        if (v_.origem == OrigemVenda::Balcao)
            return;
        QVariantList ids;
        for (const ItemVenda& i : v_.itens) {
            if (l_.Executa(QStringLiteral("delete from MESA where ID = ? and MESA = ?"), {i.id, v_.mesa}) != 1)
                throw Recusa{ResultadoVenda::Estado::Alterada, kAlterada};
            ids << i.id;
        }
        const int resto = l_.Valor(QStringLiteral("select count(*) from MESA where MESA = ?"), {v_.mesa}).toInt();
        if (resto == 0) {
            if (v_.limpaCozinha)
                l_.Executa(QStringLiteral("delete from COZINHA2 where MESA = ?"),
                           {v_.mesa.trimmed().isEmpty() ? QStringLiteral("0") : v_.mesa.trimmed()});
            return;
        }
        if (v_.limpaCozinha)
            for (const QVariant& id : ids)
                l_.Executa(QStringLiteral("delete from COZINHA2 where IDMESA = ? and MESA = ?"), {id, v_.mesa.trimmed()});
        l_.Executa(QStringLiteral("insert into CABMESA (MESA, VENDEDOR, CLIENTE, STATUS, DATA, HORA, TAXA, COUVER, "
                                  "CLIMESA, HORA2) values (?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
                   {v_.mesa, cab_.value("VENDEDOR"), cab_.value("CLIENTE"), cab_.value("DATA"), cab_.value("HORA"),
                    cab_.value("TAXA"), cab_.value("COUVER"), cab_.value("CLIMESA"), cab_.value("HORA2")});
    }
};

}  // namespace

ResultadoVenda RegistraVenda(const Venda& venda) { return RegistraVenda(venda, *Logon); }

ResultadoVenda RegistraVenda(const Venda& venda, TLogon& logon)
{
    ResultadoVenda r;
    const auto terminal = Inteiro(venda.terminal);
    r.terminal = terminal && *terminal > 0 ? QString::number(*terminal) : QStringLiteral("1");
    r.data = venda.data.isValid() ? venda.data : QDate::currentDate();
    try {
        const auto cliente = Inteiro(venda.cliente);
        // The consumer (1) needs no register row; any other code must name a customer.
        if (!cliente || (*cliente != 1 && logon.Valor(QStringLiteral("select count(*) from CLIENTES where CODIGO = ?"),
                                                      {*cliente}).toInt() == 0)) {
            r.estado = ResultadoVenda::Estado::ClienteInvalido;
            r.mensagem = kClienteInvalido;
            return r;
        }
        Transacao t(logon);
        Gravador(logon, venda, r).Grava();
        t.Commit();
        r.estado = ResultadoVenda::Estado::Gravada;
    } catch (const JaGravada&) {
        r.estado = ResultadoVenda::Estado::Gravada;
        r.jaGravada = true;
        r.numero = venda.numero;
        r.cupom = QStringLiteral("%1").arg(venda.numero, 6, 10, QLatin1Char('0'));
    } catch (const Recusa& e) {
        r.estado = e.estado;
        r.mensagem = e.mensagem;
    } catch (const SqlError& e) {
        r.estado = e.IsConflict() ? ResultadoVenda::Estado::JaFechada : ResultadoVenda::Estado::Erro;
        r.mensagem = e.IsConflict() ? kJaFechada : kErro + e.Text();
    }
    if (!r.Ok()) {
        r.numero = 0;
        r.cupom.clear();
    }
    return r;
}

QList<ParteServico> RateiaServico(const QList<ItemVenda>& itens, const Decimal& servico)
{
    QMap<QString, std::pair<int, Decimal>> porVendedor;  // ordered by the code as text
    Decimal total;
    for (const ItemVenda& i : itens) {
        const Decimal v = i.quant * i.valor;
        auto& p = porVendedor[QString::number(i.vend)];
        p.first = i.vend;
        p.second += v;
        total += v;
    }
    if (porVendedor.isEmpty() || total.IsZero())
        return {ParteServico{0, servico}};
    QList<ParteServico> r;
    Decimal repartido;
    for (const auto& [vend, soma] : porVendedor) {
        const Decimal parte = (servico * soma / total).Rounded(2);
        r << ParteServico{vend, parte};
        repartido += parte;
    }
    r.last().valor += servico - repartido;
    return r;
}
