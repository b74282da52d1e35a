#include "finance/FormReCupom.h"

#include "closing/Cupom.h"
#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

bool MontaReCupom(ImpTexto& imptexto, TLogon& logon, qint64 idFatura)
{
    Venda v;
    ResultadoVenda r;
    ExtrasCupom x;
    int vendedor = 0;
    {
        QSqlQuery& q = logon.ExecutaSql(
            QStringLiteral("pesquisa"),
            QStringLiteral("select NOTA, CAIXA, DATA, COMANDA, VENDEDOR, coalesce(BALCAO, 0) from FATURA where ID = ?"),
            {idFatura}, QStringLiteral("OPEN"));
        if (!q.next())
            return false;
        r.numero = q.value(0).toLongLong();
        r.caixa = q.value(1).toInt();
        r.data = q.value(2).toDate();
        v.mesa = QStringLiteral("%1").arg(q.value(3).toLongLong(), 6, 10, QLatin1Char('0'));
        vendedor = q.value(4).toInt();
        x.balcao = q.value(5).toInt() == 1;
    }
    r.estado = ResultadoVenda::Estado::Gravada;
    r.cupom = QStringLiteral("%1").arg(r.numero, 6, 10, QLatin1Char('0'));
    x.momento = QDateTime(r.data, QTime(0, 0));
    x.garcom = logon.Valor(QStringLiteral("select NOME from VENDEDOR where CODIGO = ?"), {vendedor}).toString();
    Totais& t = v.totais;
    Decimal soma;
    {
        // The rows that carry the number in NFISCAL are the items billed; kit
        // components and fraction flavours carry it only in PEDIDO.
        QSqlQuery& q = logon.ExecutaSql(
            QStringLiteral("pesquisa"),
            QStringLiteral("select es.CODIGO, es.HISTORICO, es.SAIDA, es.VALOR, coalesce(pd.COMPOSICAO, 'N') from ESTFIC es "
                           "left join PRODUTOS pd on pd.CODIGO = es.CODIGO where es.NFISCAL = ? and es.CAIXA = ? "
                           "order by es.ID"),
            {r.numero, r.caixa}, QStringLiteral("OPEN"));
        while (q.next()) {
            ItemVenda i;
            i.codigo = q.value(0).toString();
            i.nomep = q.value(1).toString();
            i.quant = Decimal::FromVariant(q.value(2));
            i.valor = Decimal::FromVariant(q.value(3));
            if (i.quant.IsZero()) {  // the minimum-consumption row
                v.consumacaoMinima = i.valor;
                continue;
            }
            if (q.value(4).toString() == QLatin1String("S"))
                i.codigo.prepend(u'*');
            soma += i.quant * i.valor;
            v.itens << i;
        }
    }
    if (!v.consumacaoMinima.IsZero())
        v.consumacaoMinima += soma;
    {
        QSqlQuery& q = logon.ExecutaSql(QStringLiteral("pesquisa"),
                                        QStringLiteral("select TIPO, sum(VALOR) from SERVICO where CONTROLE = ? and "
                                                       "CAIXA = ? group by TIPO"),
                                        {r.numero, r.caixa}, QStringLiteral("OPEN"));
        while (q.next()) {
            const Decimal valor = Decimal::FromVariant(q.value(1));
            switch (q.value(0).toInt()) {
            case 1: t.servico = valor; break;
            case 2: t.couvert = valor; break;
            case 6: t.desconto = valor; break;
            case 9: t.taxaEntrega = valor; break;
            default: break;
            }
        }
    }
    const Decimal itens = v.consumacaoMinima > soma ? v.consumacaoMinima : soma;
    t.aPagar = itens + t.servico + t.couvert + t.taxaEntrega - t.desconto;
    {
        QSqlQuery& q = logon.ExecutaSql(
            QStringLiteral("pesquisa"),
            QStringLiteral("select rc.DUPLICATA, rc.NOME, rc.VALOR, fp.NOME from RECARQ rc left join FORMAPAGA fp on "
                           "fp.CD = cast(substring(rc.DUPLICATA from 1 for 2) as integer) where rc.NFISCAL = ? "
                           "and rc.CAIXA = ? order by rc.ID"),
            {r.numero, r.caixa}, QStringLiteral("OPEN"));
        while (q.next()) {
            const Decimal valor = Decimal::FromVariant(q.value(2));
            if (valor < Decimal()) {  // the change handed back
                t.troco = true;
                t.diferenca = -valor;
                continue;
            }
            if (v.nomeCliente.isEmpty())
                v.nomeCliente = q.value(1).toString();
            v.pagamentos << LinhaPagamento{q.value(0).toString().left(2).toInt(), q.value(3).toString().left(19), valor,
                                           QString()};
            t.recebido += valor;
        }
    }
    if (!t.troco && t.aPagar > t.recebido)
        t.diferenca = t.aPagar - t.recebido;
    t.mostraPorPessoa = (OpcoesSCC5 & 4096) == 0;
    t.porPessoa = t.aPagar;
    MontaCupom(imptexto, v, r, x);
    return true;
}

TFormReCupom::TFormReCupom(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("..:: Reimprimir Cupom ::.."));
    resize(700, 560);
    auto* lay = new QVBoxLayout(this);
    DBGrid1 = new Cadastro::Grade({QStringLiteral("TERMINAL"), QStringLiteral("CAIXA"), QStringLiteral("NOTA"),
                                   QStringLiteral("CODCLIENTE"), QStringLiteral("CLIENTE"), QStringLiteral("VALOR")},
                                  this);
    lay->addWidget(DBGrid1, 1);
    RadioGroup1 = new Cadastro::RadioGroup(QStringLiteral("|  Filtro  |"),
                                           {QStringLiteral("Listar 50 ultimas"), QStringLiteral("Listar todas")}, 2, this);
    lay->addWidget(RadioGroup1);
    BitBtn3 = new QPushButton(QStringLiteral("&V-Reimprimir (Matricial)"), this);
    BitBtn1 = new QPushButton(QStringLiteral("&R-Retornar"), this);
    for (QPushButton* b : {BitBtn3, BitBtn1})
        b->setAutoDefault(false);
    lay->addLayout(Cadastro::Botoes({BitBtn3, BitBtn1}));
    for (auto* b : RadioGroup1->botoes)
        connect(b, &QRadioButton::clicked, this, &TFormReCupom::RadioGroup1Click);
    connect(DBGrid1, &Cadastro::Grade::Escolheu, this, &TFormReCupom::BitBtn3Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormReCupom::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, [] { Logon->FechaTabelas(); });
    RadioGroup1->SetItemIndex(0);
    RadioGroup1Click();
}

void TFormReCupom::RadioGroup1Click()
{
    DBGrid1->Abre(QStringLiteral("Fatura"), RadioGroup1->ItemIndex() == 1
                                                ? QStringLiteral("select  * from fatura ORDER BY ID DESC")
                                                : QStringLiteral("select  FIRST 50 * from fatura ORDER BY ID DESC"));
    if (DBGrid1->Linhas() > 0)
        DBGrid1->setCurrentCell(DBGrid1->Linhas() - 1, 0);
}

void TFormReCupom::BitBtn3Click()
{
    const QVariant id = DBGrid1->Valor(QStringLiteral("ID"));
    if (id.isNull())
        return;
    try {
        if (!MontaReCupom(imptexto, *Logon, id.toLongLong()))
            return;
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return;
    }
    SaidaVisualizar(imptexto);
}
