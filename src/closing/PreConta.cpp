/*
 * Builds and records a comanda's pre-bill. PropoePreConta supplies the dialog's starting answers
 * from setup.INI, and RecusaPreConta and RecusaDesconto give the reasons to refuse.
 * ConfirmaPreConta rechecks the comanda and writes its header in one transaction, building the
 * printed text with TextoPreConta before the commit. TextoPreConta reads the header, items and
 * company, and groups the items through LinhasItens. It then applies, in this order, the discount,
 * minimum consumption, delivery fee or else service and couvert, advances and the per-person
 * split.
 */
#include "closing/PreConta.h"

#include "closing/ComandaOps.h"
#include "closing/ConsumacaoMinima.h"
#include "closing/FormFecSimples.h"
#include "foundation/Cadastro.h"
#include "foundation/Config.h"
#include "foundation/Impressao.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "foundation/ValoresDigitados.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QMap>

namespace {

const QString kSim = QStringLiteral("S");

// A right or option bit counts as set only when TemAcesso answers exactly "S".
bool Bit(int palavra, int bit) { return TemAcesso(palavra, bit) == kSim; }

QString Dinheiro(const Decimal& v) { return AlinhaDireita(QStringLiteral("######0.00"), 12, v); }

// A percentage of an amount, as printed: two decimals.
Decimal Percentual(const Decimal& total, const Decimal& pct)
{
    // Multiplies before dividing, so no precision is lost before the final rounding: 45,50 at 10%
    // gives 455 / 100 = 4,55.
    return ((total * pct) / Decimal::FromInt(100)).Rounded(2);
}

// A charged service or couvert value of setup.INI, read by the one money reader
// ("1.234,56" used to stop the pre-bill); no number throws ConversionError.
Decimal NumeroSetup(const QString& texto)
{
    // Decimal::Parse is tried first; only text it rejects is handed to PtBr::ToNumber and
    // converted through a double.
    if (const auto v = Decimal::Parse(texto))
        return *v;
    return Decimal::FromDouble(PtBr::ToNumber(texto));
}

// One printed line: the first row of a group, kept for its code, name and price, and the running
// quantity of all its rows.
struct Grupo {
    ItemPreConta item;
    Decimal quant;
};

}  // namespace

PropostaPreConta PropoePreConta()
{
    const bool temSetup = ExisteConfig(Config::Setup);
    // Only the proposals of the S/N questions: an unreadable setting counts as none here.
    const auto algum = [](const QString& texto) {
        const auto v = Decimal::Parse(texto);
        return v && !v->IsZero();
    };
    PropostaPreConta p;
    // Without setup.INI the service text is "10" and the couvert text empty, so service is
    // proposed and couvert is not.
    p.percentualServico = temSetup ? LeConfig(Config::Setup, SetupIni::PercentualServico) : QStringLiteral("10");
    const QString couvert = temSetup ? LeConfig(Config::Setup, SetupIni::CouvertPorPessoa) : QString();
    p.servico = algum(p.percentualServico);
    p.couvert = algum(couvert);
    // Parse is dereferenced only when p.couvert is true, which already proved that the text
    // parses.
    p.couvertPorPessoa = p.couvert ? PtBr::FormatFloat(u"#0.00", *Decimal::Parse(couvert)) : QStringLiteral("0,00");
    return p;
}

QString CabecalhoColunas(int scc4, int scc5)
{
    // Bit 512 of scc4 drops the unit-price column and bit 256 of scc5 adds the code column, which
    // gives four possible headings.
    const bool semUnitario = Bit(scc4, 512);
    const bool codigo = Bit(scc5, 256);
    if (!semUnitario)
        return codigo ? QStringLiteral("COD   DESCRICAO    QTD  VALOR  TOTAL") : QStringLiteral("DESCRICAO          QTD  VALOR  TOTAL");
    return codigo ? QStringLiteral("COD   DESCRICAO          QTD   TOTAL") : QStringLiteral("DESCRICAO                QTD   TOTAL");
}

QStringList LinhasItens(const QList<ItemPreConta>& itens, int scc4, int scc5, Decimal* total)
{
    // The key sorts whole quantities ("A") before fractional ones ("X"), then by
    // code, name and unit price; equal keys are one line.
    QMap<QString, Grupo> grupos;
    for (const ItemPreConta& i : itens) {
        // Two rows of 1 and 2 with the same code, name and price share a key and print as one line
        // of 3; a row of 0,5 gets an "X" key and its own line after the whole ones.
        const QString chave = (i.quant.HasFraction() ? QStringLiteral("X") : QStringLiteral("A")) + i.codigo.trimmed()
                              + ' ' + i.nomep + ' ' + PtBr::FormatFloat(u"0.00", i.valor);
        auto it = grupos.find(chave);
        if (it == grupos.end())
            grupos.insert(chave, Grupo{i, i.quant});
        else
            it->quant += i.quant;
    }
    QStringList l;
    Decimal soma;
    for (const Grupo& g : grupos) {
        const QString codigo = g.item.codigo.trimmed();
        // Each line's total comes from the summed quantity times the unit price, not from adding
        // the rows' own totals.
        const Decimal linhaTotal = Decimal::LineValue(g.quant, g.item.valor);
        QString nome;
        // The name is printed in 37-character pieces, at most three (111 characters); the item
        // line that follows keeps an empty name.
        if (codigo.startsWith('/')) {
            // A fraction's name lists its flavours: it gets lines of its own.
            const QString& n = g.item.nomep;
            for (int de = 0; de < 111 && de < n.size(); de += 37)
                l << n.mid(de, 37);
        } else if (codigo.startsWith('*') || Bit(scc5, 256)) {
            nome = codigo + ' ' + g.item.nomep;
        } else {
            nome = g.item.nomep;
        }
        const auto linha = Bit(scc4, 512) ? LinhaItemTotal : LinhaItem;
        l << linha(nome, g.quant.FormatTrim(), g.item.valor.FormatTrim(), linhaTotal.FormatTrim());
        soma += linhaTotal;
    }
    if (total)
        *total = soma;
    return l;
}

int PessoasDaComanda(const QString& mesa, TLogon& logon)
{
    // A blank name is looked up as "0". The oldest header (lowest ID) supplies CLIMESA, and a
    // missing row or a value of 0 both give 1 person.
    const int n = logon.Valor(QStringLiteral("select first 1 climesa from cabmesa where mesa = ? order by id"),
                              {mesa.trimmed().isEmpty() ? QStringLiteral("0") : mesa})
                      .toInt();
    return n == 0 ? 1 : n;
}

Decimal TotalItens(const QString& mesa, TLogon& logon)
{
    Decimal total;
    // Rows are summed one by one as quantity times price, with no grouping; a comanda with no rows
    // totals zero.
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("pesquisa"),
                                    QStringLiteral("select quant, valor from mesa where mesa = ?"), {mesa.trimmed()},
                                    QStringLiteral("OPEN"));
    while (q.next())
        total += Decimal::LineValue(Decimal::FromVariant(q.value(0)), Decimal::FromVariant(q.value(1)));
    return total;
}

QString RecusaPreConta(const QString& mesa, int scc5, TLogon& logon)
{
    const QVariant status =
        logon.Valor(QStringLiteral("select first 1 coalesce(status, 0) from cabmesa where mesa = ? order by id"), {mesa});
    // The coalesce makes the result null only when there is no header. A pre-billed comanda
    // (STATUS 1) is refused unless bit 2 of scc5 allows the pre-bill again.
    if (!status.isNull() && status.toInt() == 1 && !Bit(scc5, 2))
        return QStringLiteral("  Comanda Fechada..  ");
    if (status.isNull())
        return QStringLiteral("  Mesa nao localizada.  ");
    // Rows with COZINHA '8' or '9' count as pending remote orders and block the pre-bill.
    if (logon.Valor(QStringLiteral("select count(*) from mesa where mesa = ? and cozinha in ('8', '9')"),
                    {mesa.trimmed()})
            .toInt()
        > 0)
        return QStringLiteral("|        Existe pedidos/palms remotos pendentes         |");
    if (mesa.trimmed().isEmpty() || mesa.trimmed() == QLatin1String("0"))
        return QStringLiteral("|        Mesa/Comanda não Localizada         |");
    return {};
}

QStringList TextoPreConta(const PedidoPreConta& p, TLogon& logon)
{
    // The fields stay default-constructed when the comanda has no header, so the text still
    // builds, with an empty waiter and time.
    struct {
        QTime hora;
        QVariant cliente;
        Decimal antecipado;
        QString formaAntecipado;
        QVariant delivery, delytaxa;
        QString garcom;
    } cab;
    {
        // The waiter's name comes from a subquery on VENDEDOR by the header's code; like the other
        // lookups, it reads the oldest header.
        QSqlQuery& q = logon.ExecutaSql(
            QStringLiteral("cabmesa"),
            QStringLiteral("select first 1 c.hora, c.cliente, c.valor, c.pagamentoanti, c.delivery, c.delytaxa, "
                           "(select first 1 v.nome from vendedor v where v.codigo = c.vendedor order by v.id) "
                           "from cabmesa c where c.mesa = ? order by c.id"),
            {p.mesa.trimmed()}, QStringLiteral("OPEN"));
        if (q.next())
            cab = {q.value(0).toTime(), q.value(1), Decimal::FromVariant(q.value(2)), q.value(3).toString(),
                   q.value(4), q.value(5), q.value(6).toString()};
    }
    QList<ItemPreConta> itens;
    {
        QSqlQuery& q = logon.ExecutaSql(QStringLiteral("mesa"),
                                        QStringLiteral("select codigo, nomep, quant, valor from mesa where mesa = ? order by id"),
                                        {p.mesa.trimmed()}, QStringLiteral("OPEN"));
        while (q.next())
            itens.append({q.value(0).toString(), q.value(1).toString(), Decimal::FromVariant(q.value(2)),
                          Decimal::FromVariant(q.value(3))});
    }
    // Name and address come from globals; CNPJ and fax come from the first EMPRESA row and stay
    // empty when that table has none.
    DadosEmpresa empresa{NomeEmpresa, EnderecoEmpresa, CidadeEmpresa, EstadoEmpresa, {}, {}};
    {
        QSqlQuery& q = logon.ExecutaSql(QStringLiteral("empresa"), QStringLiteral("select first 1 cnpj, fax from empresa"),
                                        {}, QStringLiteral("OPEN"));
        if (q.next()) {
            empresa.cnpj = q.value(0).toString();
            empresa.fax = q.value(1).toString();
        }
    }
    const QStringList setup = LeConfigLinhas(Config::Setup);
    const QString hoje = PtBr::FormatDate(p.agora.date());
    const QString hora = cab.hora.toString(QStringLiteral("HH:mm:ss"));

    QStringList l{QStringLiteral("      PRE – FECHAMENTO DA CONTA"), QStringLiteral("           Seja Bem Vindo")};
    l << CabecalhoEmpresa(empresa, p.scc5, true);
    l << QStringLiteral("Com/Mesa..:") + p.mesa;
    // The table variant prints the waiter, the opening time and the current moment; the delivery
    // variant prints the courier, control number and customer instead.
    if (!p.delivery) {
        l << QStringLiteral("Garcon....:") + cab.garcom << QStringLiteral("Abertura  :") + hora
          << QStringLiteral("Fechamento:") + hoje + QStringLiteral("   ")
                 + p.agora.time().toString(QStringLiteral("HH:mm:ss"));
    } else {
        // Seven empty fields, filled from the customer row when one is found; a null header
        // CLIENTE looks up code 0.
        QStringList c(7);
        QSqlQuery& q = logon.ExecutaSql(
            QStringLiteral("clientes"),
            QStringLiteral("select first 1 nome, endereco, cendereco, cidade, estado, fax, ref from clientes "
                           "where codigo = ? order by id"),
            {cab.cliente.isNull() ? QVariant(0) : cab.cliente}, QStringLiteral("OPEN"));
        if (q.next())
            for (int i = 0; i < 7; ++i)
                c[i] = q.value(i).toString();
        l << QStringLiteral("Entrega.:") + p.entregador << QStringLiteral("Controle N.:") + p.controle
          << QStringLiteral("Data/Hora da Entrega.:") + hoje + ' ' + hora << QStringLiteral("Cliente.:") + c[0]
          << ':' + c[1] << ':' + c[2] << ':' + c[3] + QStringLiteral(" - ") + c[4] << ':' + c[5]
          << QStringLiteral("Referenc:") + c[6] << QStringLiteral("Observacao:");
        for (const QString& o : p.observacoes)
            if (!o.trimmed().isEmpty())
                l << o;
    }
    l << Iguais() << CabecalhoColunas(p.scc4, p.scc5) << Iguais();
    Decimal total;
    l << LinhasItens(itens, p.scc4, p.scc5, &total);
    l << Iguais();
    l << LinhaValor(QStringLiteral("Total"), AlinhaDireita(QStringLiteral("#0.00"), 11, total));

    // A discount text that does not parse gives no discount here. A total of 200,00 with "10"
    // prints Desconto 10% 20,00 and continues with 180,00.
    const auto pct = Decimal::Parse(p.desconto);
    const Decimal desconto = pct ? Percentual(total, *pct) : Decimal{};
    if (desconto > Decimal{}) {
        l << LinhaValor(QStringLiteral("Desconto ") + p.desconto + '%', Dinheiro(desconto));
        total -= desconto;
    }
    bool acrescimo = false;
    const Decimal minimo = ConsumacaoMinima();
    // When the minimum consumption exceeds the discounted total, the difference is printed and the
    // total raised: 180,00 against a minimum of 250,00 adds 70,00.
    if (minimo > Decimal{} && minimo > total) {
        l << LinhaValor(QStringLiteral("Consumacao"), AlinhaDireita(QStringLiteral("#0.00"), 12, minimo - total))
          << LinhaValor(QStringLiteral("Total"), AlinhaDireita(QStringLiteral("#0.00"), 12, minimo));
        total = minimo;
        acrescimo = true;
    }
    // A delivery fee replaces service and couvert: those two are charged only when the fee is
    // zero.
    const Decimal taxa = TaxaEntrega(cab.delivery, cab.delytaxa);
    if (taxa > Decimal{}) {
        l << LinhaValor(QStringLiteral("Tx de Entrega"), Dinheiro(taxa));
        total += taxa;
        acrescimo = true;
    } else {
        if (p.servico) {
            // Service is a percentage of the total so far, after discount and minimum consumption:
            // 10% of 250,00 adds 25,00.
            const Decimal servico = Percentual(total, NumeroSetup(setup.value(SetupIni::PercentualServico)));
            l << LinhaValor(setup.value(SetupIni::TextoTaxaServico), Dinheiro(servico));
            total += servico;
            acrescimo = true;
        }
        if (p.couvert) {
            // Couvert is the per-person value times the people at the table: 7,50 for 4 people
            // adds 30,00.
            const Decimal couvert = (NumeroSetup(setup.value(SetupIni::CouvertPorPessoa))
                                     * Decimal::FromInt(p.pessoas))
                                        .Rounded(2);
            l << LinhaValor(setup.value(SetupIni::TextoCouvert), Dinheiro(couvert));
            total += couvert;
            acrescimo = true;
        }
    }
    // A closing Total line is printed only when the minimum, the fee, service or couvert changed
    // the total.
    if (acrescimo)
        l << LinhaValor(QStringLiteral(" "), QStringLiteral("-------------")) << LinhaValor(QStringLiteral("Total"), Dinheiro(total));
    l << QString() << QString();
    if (cab.antecipado > Decimal{})
        l << LinhaValor(cab.formaAntecipado, Dinheiro(cab.antecipado));
    // Advances already paid are subtracted: 305,00 with 100,00 advanced leaves 205,00 to receive.
    const Decimal receber = total - cab.antecipado;
    l << LinhaValor(QStringLiteral("A Receber"), Dinheiro(receber));
    // Bit 4096 of scc5 hides the per-person split, and a count of 0 skips it, so there is never a
    // division by zero.
    if (!Bit(p.scc5, 4096) && p.pessoas != 0)
        l << LinhaValor(QStringLiteral("Desp p/Pessoas [") + QString::number(p.pessoas) + ']',
                        Dinheiro(receber / Decimal::FromInt(p.pessoas)));
    ImpTexto mensagem;
    MensagemCupom(mensagem);
    l << mensagem.Lines;
    for (int i = 0; i < 8; ++i)
        l << QString();
    return l;
}

QString RecusaDesconto(const QString& desconto)
{
    Decimal pct;
    // The field's own range, so the write refuses what the window does, in its words.
    return ValoresDigitados::LeNumero(QStringLiteral("Desconto  (%)"), desconto, &pct,
                                      Cadastro::FaixaDe(Cadastro::TipoNumero::Percentual));
}

ResultadoPreConta ConfirmaPreConta(const PedidoPreConta& p, TLogon& logon)
{
    ResultadoPreConta r;
    // The input checks come before the transaction, so a bad discount or count of people never
    // reaches the database.
    r.recusa = RecusaDesconto(p.desconto);
    if (r.recusa.isEmpty())
        r.recusa = ValoresDigitados::ConfereFaixa(QStringLiteral("Cliente a mesa"), Decimal::FromInt(p.pessoas),
                                                  kFaixaPessoas);
    if (!r.recusa.isEmpty())
        return r;
    try {
        // Every early return and every exception below leaves before t.Commit(), so their header
        // writes are never committed.
        Transacao t(logon);
        // The comanda is checked again inside the transaction, because another terminal may have
        // pre-billed it after the dialog opened.
        r.recusa = RecusaPreConta(p.mesa, p.scc5, logon);
        if (!r.recusa.isEmpty())
            return r;
        QSqlQuery& q = logon.ExecutaSql(QStringLiteral("cabmesa"),
                                        QStringLiteral("select first 1 id, obs from cabmesa where mesa = ? order by id"),
                                        {p.mesa}, QStringLiteral("OPEN"));
        // RecusaPreConta has just found a header, so this lands on the oldest one, whose ID both
        // updates use.
        q.next();
        const qint64 id = q.value(0).toLongLong();
        const QString obs = q.value(1).toString();
        const QString couvert = p.couvert ? QStringLiteral("S") : QStringLiteral("N");
        const QString servico = p.servico ? QStringLiteral("S") : QStringLiteral("N");
        if (p.delivery) {
            // OBS gets the people count and the name in front and is cut to 20 characters: 3
            // people at "000012" with OBS "X" gives "3 000012X".
            logon.Executa(QStringLiteral("update cabmesa set climesa = ?, couver = ?, taxa = ?, status = 1, fechado = ?, "
                                         "delivery = 0.01, obs = ? where id = ?"),
                          {p.pessoas, couvert, servico, p.agora.time(),
                           (QString::number(p.pessoas) + ' ' + p.mesa + obs).left(20), id});
            // A dispatch refusal returns before the commit, so the header update above is not
            // committed either.
            if (p.despacho && !(r.recusa = GravaDespacho(*p.despacho, logon)).isEmpty())
                return r;
        } else {
            logon.Executa(QStringLiteral("update cabmesa set climesa = ?, couver = ?, taxa = ?, status = 1 where id = ?"),
                          {p.pessoas, couvert, servico, id});
        }
        const QString imprime = LeConfig(Config::Setup, SetupIni::ImprimeConferencia);
        r.imprime = imprime == kSim;
        // Departure: a pre-bill that prints nothing because no set-up has answered yet says so.
        r.semConfiguracao = ImpressaoNaoConfigurada(SetupIni::ImprimeConferencia);
        // TextoPreConta may throw ConversionError here, and the catch below turns that into a
        // refusal.
        if (r.imprime)
            r.texto = TextoPreConta(p, logon);
        t.Commit();
    } catch (const PtBr::ConversionError& e) {
        // r is reset so that a half-filled result (imprime, texto) never goes back together with a
        // refusal.
        r = {};
        r.recusa = e.Message();
    } catch (const SqlError& e) {
        // Only write conflicts become a refusal; every other SQL error propagates to the caller.
        if (!e.IsConflict())
            throw;
        r = {};
        r.recusa = Cadastro::kGravadoAoMesmoTempo;
    }
    return r;
}

bool ComandoPreConta(const QString& mesa, const QString& cliente, QWidget* parent)
{
    try {
        // Null CLIENTE values are set to 0 before anything else; a failure here is shown to the
        // user and ends the command.
        Logon->Executa(QStringLiteral("update cabmesa set cliente = 0 where cliente is null"));
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return false;
    }
    if (TemAcesso(AcessoOperador, 32) != kSim) {
        Dialogs::Notice(QStringLiteral("  Função não autorizada...  "));
        return false;
    }
    JuntaMesa.clear();
    // A blank table name is passed to the dialog as "0", while the label keeps the name exactly as
    // given.
    const QString nome = mesa.trimmed().isEmpty() ? QStringLiteral("0") : mesa.trimmed();
    TFormFecSimples f(parent);
    f.Edit2->setText(nome);
    f.Label24->setText(mesa + QStringLiteral(" - ") + cliente);
    Modal::Run(f);
    return true;
}
