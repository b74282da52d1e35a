#include "finance/FormReCupom.h"

#include "closing/NomeEmPedacos.h"
#include "finance/NotaVenda.h"
#include "foundation/Cadastro.h"
#include "foundation/Config.h"
#include "foundation/FormVisao.h"
#include "foundation/Logon.h"
#include "foundation/ProductCode.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTextEdit>
#include <QVBoxLayout>
#include <optional>

namespace {

const QString kCupomIni = QStringLiteral("c:\\kestrom\\Tarvo\\Cupom.INI");
const QString kComandaIni = QStringLiteral("c:\\kestrom\\Tarvo\\Comanda.INI");

QString Num(const char* picture, int largura, const Decimal& v)
{
    return AlinhaDireita(QString::fromLatin1(picture), largura, v);
}

}  // namespace

bool MontaReCupom(ImpTexto& imptexto, TLogon& logon, qint64 idFatura)
{
    QString cliente, terminal, nota, data;
    QVariant chave[3];  // terminal, period and number as stored
    Decimal valor;
    std::optional<Decimal> taxa;  // a delivery order's fee, which its note keeps out of VALOR
    {
        QSqlQuery& q = logon.ExecutaSql(
            QStringLiteral("pesquisa"),
            QStringLiteral("select f.NOTA, f.DATA, f.CLIENTE, f.VALOR, f.CAIXA, f.TERMINAL, %1, %2 from FATURA f "
                           "where f.ID = ?")
                .arg(NotaVenda::TaxaForaSql(QStringLiteral("f")), NotaVenda::BalcaoForaSql(QStringLiteral("f"))),
            {idFatura}, QStringLiteral("OPEN"));
        if (!q.next())
            return false;
        nota = q.value(0).toString();
        data = q.value(1).isNull() ? QString() : PtBr::FormatDate(q.value(1).toDate());
        cliente = q.value(2).toString();
        // A counter sale's discount shows under "Servico/Couver" and in the total.
        valor = Decimal::FromVariant(q.value(3)) + Decimal::FromVariant(q.value(7));
        if (!q.value(6).isNull())
            taxa = Decimal::FromVariant(q.value(6));
        terminal = q.value(5).toString();
        chave[0] = q.value(5);
        chave[1] = q.value(4);
        chave[2] = q.value(0);
    }
    // The sale's items are the stock rows that carry its number, each named as
    // the receipt named it: by the product of its code, or, for a fraction or an
    // item sold by size, by the name the row kept (none for a row without either).
    const QStringList tamanhos = EntradasTamanho();
    struct Linha {
        QString nome;
        Decimal saida, valor;
    };
    QList<Linha> linhas;
    {
        QSqlQuery& q = logon.ExecutaSql(
            QStringLiteral("pesquisa"),
            QStringLiteral("select (select first 1 p.NOME from PRODUTOS p where p.CODIGO = e.CODIGO), e.SAIDA, "
                           "e.VALOR, e.CODIGO, e.HISTORICO "
                           "from ESTFIC e where e.TERMINAL = ? and e.CAIXA = ? and e.NFISCAL = ? order by e.ID"),
            {chave[0], chave[1], chave[2]}, QStringLiteral("OPEN"));
        while (q.next())
            linhas << Linha{NomeVendido(q.value(3).toString(), q.value(4).toString(), q.value(0).toString(), tamanhos),
                            Decimal::FromVariant(q.value(1)), Decimal::FromVariant(q.value(2))};
    }

    imptexto.Clear();
    imptexto.Fonte = LeConfigInteiro(kCupomIni, 10, 7);
    if (imptexto.Fonte <= 0)
        imptexto.Fonte = 7;
    const QString iguais(33, u'='), tracos(33, u'-');
    // The address and CNPJ only as the company options say (they were printed whatever they said).
    imptexto.Lines << LinhasEmpresaComprovante(38);
    imptexto.Add(cliente.left(36));
    imptexto.Add(QStringLiteral("Term:") + terminal + u' ' + nota);
    imptexto.Add(data);
    imptexto.Add(iguais);
    imptexto.Add(QStringLiteral("Descricao"));
    imptexto.Add(QStringLiteral(" Qtdes      Valor      Total"));
    imptexto.Add(iguais);
    Decimal itens;
    for (const Linha& l : linhas) {
        const Decimal valor = Decimal::LineValue(l.saida, l.valor);
        // Departure: the whole name in pieces of 32, not its first 32 characters
        // (a half-and-half lost its second flavour).
        for (const QString& pedaco : NomeEmPedacos(l.nome, 32))
            imptexto.Add(pedaco);
        imptexto.Add(Num("####0.000", 8, l.saida) + QStringLiteral("x ") + Num("0.00", 8, l.valor) + QStringLiteral("= ") +
                     Num("####0.00", 12, valor));
        itens += valor;
    }
    imptexto.Add(tracos);
    imptexto.Add(CompletaEspacos(QStringLiteral("Total"), 21) + Num("###0.00", 12, itens));
    // The fee line as the delivery receipt printed it, and in the total.
    if (taxa)
        imptexto.Add(CompletaEspacos(QStringLiteral("Tx de Entrega"), 21) + Num("###0.00", 12, *taxa));
    imptexto.Add(CompletaEspacos(QStringLiteral("Servico/Couver"), 21) + Num("###0.00", 12, valor - itens));
    imptexto.Add(CompletaEspacos(QStringLiteral("Total"), 21) + Num("###0.00", 12, valor + taxa.value_or(Decimal())));
    imptexto.Add(tracos);
    imptexto.Add(QString());
    for (int i = 0; i < 4; ++i) {
        const QString rodape = LeConfig(kComandaIni, i);
        if (!rodape.trimmed().isEmpty())
            imptexto.Add(rodape);
    }
    imptexto.Add(QString());
    imptexto.Add(tracos);
    for (int i = 0; i < 8; ++i)
        imptexto.Add(QString());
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
    // The sale note's CLIENTE column holds the comandas it closed.
    DBGrid1->setHorizontalHeaderItem(4, new QTableWidgetItem(QStringLiteral("COMANDAS")));
    DBGrid1->Dinheiro(QStringLiteral("VALOR"));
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
    // VALOR as the receipt printed it: a delivery order's fee included.
    DBGrid1->Abre(QStringLiteral("Fatura"),
                  QStringLiteral("select %1 f.ID, f.TERMINAL, f.CAIXA, f.NOTA, f.CODCLIENTE, f.CLIENTE, "
                                 "cast(%2 as numeric(15, 2)) as VALOR from FATURA f order by f.ID desc")
                      .arg(RadioGroup1->ItemIndex() == 1 ? QString() : QStringLiteral("first 50"),
                           NotaVenda::TotalSql(QStringLiteral("f"))));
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
    // The preview took fonte.INI's size, which dropped the receipt's own (Cupom.INI line 10).
    Visualiza(imptexto.Lines, this, imptexto.Fonte);
}
