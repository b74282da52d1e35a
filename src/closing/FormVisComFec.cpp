/*
 * Lists the newest closed bills and rebuilds a chosen receipt from its stored rows for the
 * conference printer. ContasFechadas reads up to 100 FATURA rows, then sums RECARQ per receipt
 * number in one second query, and FormCreate fills the grid from that list, kept in TabRecarq.
 * Clicking or double-clicking a row, or pressing Enter on the grid, copies its number and date
 * into the edits. Confirmar passes them to ReimpressaoCupom, whose lines go to DirecionaImpressao.
 * Query errors are shown to the user and end that step.
 */
#include "closing/FormVisComFec.h"

#include "closing/Campos.h"
#include "closing/NomeEmPedacos.h"
#include "foundation/ProductCode.h"
#include "foundation/Cadastro.h"
#include "foundation/Config.h"
#include "foundation/Impressao.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Null becomes empty and anything else is trimmed, so a null comanda and a blank one both read as
// empty.
QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// Formats a value with the "0.00" pattern through AlinhaDireita at width 11; after a 27-column
// label it forms the total and payment lines.
QString Valor11(const Decimal& d) { return AlinhaDireita(QStringLiteral("0.00"), 11, d); }

}  // namespace

const QString TFormVisComFec::kNotaNaoLocalizada = QStringLiteral("  Nota não Localizada   ");

QList<ContaFechada> ContasFechadas(TLogon& logon)
{
    QList<ContaFechada> contas;
    {
        QSqlQuery& q = logon.ExecutaSql(
            QStringLiteral("pesquisa"),
            QStringLiteral("select first 100 id, nota, data, caixa, comanda from fatura order by id desc"), {},
            QStringLiteral("OPEN"));
        // The value stays zero here and is filled after the loop, so the payments come from one
        // query rather than one per bill.
        while (q.next())
            contas.append({q.value(2).toDate(), q.value(1).toLongLong(), Texto(q.value(4)), Decimal(),
                           q.value(0).toLongLong(), q.value(3).toInt()});
        // Both queries go through the name "pesquisa", so this one is finished before the second
        // is run.
        q.finish();
    }
    if (contas.isEmpty())
        return contas;
    // The between range spans the smallest and largest receipt numbers in the list, e.g. 480 to
    // 520; sums for numbers inside that range that are not in the list are read but never looked
    // up.
    qint64 menor = contas.first().nfiscal, maior = menor;
    for (const ContaFechada& c : contas) {
        menor = std::min(menor, c.nfiscal);
        maior = std::max(maior, c.nfiscal);
    }
    QHash<qint64, Decimal> valores;
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("pesquisa"),
        QStringLiteral("select nfiscal, sum(valor) from recarq where nfiscal between ? and ? group by nfiscal"),
        {menor, maior}, QStringLiteral("OPEN"));
    while (q.next())
        valores.insert(q.value(0).toLongLong(), Decimal::FromVariant(q.value(1)));
    q.finish();
    for (ContaFechada& c : contas)
        c.valor = valores.value(c.nfiscal);
    return contas;
}

std::optional<QStringList> ReimpressaoCupom(qint64 nota, const QDate& data, TLogon& logon)
{
    // Only the first FATURA row with that number decides whether the bill exists; coalesce turns a
    // null comanda into an empty string, so a null result here means no row at all.
    const QVariant comanda =
        logon.Valor(QStringLiteral("select first 1 coalesce(cast(comanda as varchar(20)), '') from fatura "
                                   "where nota = ? order by id"),
                    {nota});
    if (comanda.isNull())
        return std::nullopt;
    // The company lines as the options say, like every other receipt (they ignored the options).
    DadosEmpresa empresa = EmpresaAtual();
    // The state registration is kept only when it is not blank.
    QString inscricao;
    {
        QSqlQuery& q = logon.ExecutaSql(QStringLiteral("pesquisa"),
                                        QStringLiteral("select first 1 cnpj, iestadual from empresa"), {},
                                        QStringLiteral("OPEN"));
        if (q.next()) {
            empresa.cnpj = q.value(0).toString();
            if (!Texto(q.value(1)).isEmpty())
                inscricao = q.value(1).toString();
        }
        q.finish();
    }
    QStringList l = LinhasEmpresa(empresa, OpcoesSCC5, false, QStringLiteral("  -  "));
    // The state registration goes with the CNPJ line it belongs to.
    if (!inscricao.isEmpty() && TemAcesso(OpcoesSCC5, 512) == QLatin1String("S")
        && TemAcesso(OpcoesSCC5, 128) == QLatin1String("S"))
        l << QStringLiteral("I Est:") + inscricao;
    if (!FaxEmpresa.trimmed().isEmpty())
        l << QStringLiteral("Fone.:") + FaxEmpresa;
    l << QStringLiteral("Comanda:") + comanda.toString() << QStringLiteral("Cupom:") + QString::number(nota);
    const QString iguais(39, u'=');
    l << iguais << QStringLiteral("Descricao             Valor  Qdes Total") << iguais;

    // The rows that carry the receipt number: items and a kit's own row. A
    // fraction or an item sold by size is named as its receipt named it, whole,
    // above its line.
    Decimal total;
    // Without a valid date, e.g. an empty or malformed MaskEdit1, no item rows are read and the
    // total stays 0.00, but the header and the payments are still printed.
    if (data.isValid()) {
        const QStringList tamanhos = EntradasTamanho();
        QSqlQuery& q = logon.ExecutaSql(
            QStringLiteral("pesquisa"),
            QStringLiteral("select e.codigo, e.historico, e.valor, e.saida, "
                           "(select first 1 p.nome from produtos p where p.codigo = e.codigo order by p.id) "
                           "from estfic e where e.nfiscal = ? and e.data = ? order by e.id"),
            {nota, data}, QStringLiteral("OPEN"));
        while (q.next()) {
            const QString codigo = Texto(q.value(0));
            const QString produto = q.value(4).toString();
            const QString vendido = NomeVendido(codigo, q.value(1).toString(), produto, tamanhos);
            // A row without a product code is named by its stored historico alone.
            QString nome = codigo.isEmpty() ? q.value(1).toString() : codigo + u' ' + produto;
            // When the name the sale stored differs from the product's name, that name is printed
            // whole above the line, wrapped to the 39-column width, and the line itself shows only
            // the code.
            if (!codigo.isEmpty() && vendido != produto) {
                l << NomeEmPedacos(vendido, int(iguais.size()));
                nome = codigo;
            }
            const Decimal valor = Decimal::FromVariant(q.value(2));
            const Decimal saida = Decimal::FromVariant(q.value(3));
            // The total sums the printed line values from Decimal::LineValue, not the payments, so
            // the two can be compared on the slip.
            const Decimal linha = Decimal::LineValue(saida, valor);
            l << LinhaQtdValor(nome, saida.FormatTrim(), valor.Format(2), linha.Format(2));
            total += linha;
        }
        q.finish();
    }
    l << iguais << CompletaEspacos(QStringLiteral("Total"), 27) + Valor11(total);

    // The form is named by the two-digit code that begins DUPLICATA.
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("pesquisa"),
        QStringLiteral("select dup.valor, (select first 1 fm.nome from formapaga fm "
                       "where lpad(cast(fm.cd as varchar(11)), 2, '0') = substring(dup.duplicata from 1 for 2) "
                       "order by fm.id) from recarq dup where dup.nfiscal = ? order by dup.id"),
        {nota}, QStringLiteral("OPEN"));
    // A negative RECARQ value is change given back: it prints as TROCO with the sign removed, e.g.
    // -5.00 prints as 5.00.
    while (q.next()) {
        const Decimal valor = Decimal::FromVariant(q.value(0));
        if (valor < Decimal())
            l << CompletaEspacos(QStringLiteral("TROCO"), 27) + Valor11(-valor);
        else
            l << CompletaEspacos(q.value(1).toString(), 27) + Valor11(valor);
    }
    q.finish();

    const QString tracos(39, u'-');
    l << QString() << tracos;
    // Only the two receipt-message lines of the setup file are printed, each only when it is not
    // blank.
    const QStringList setup = LeConfigLinhas(Config::Setup);
    for (int linha : {int(SetupIni::MensagemCupom1), int(SetupIni::MensagemCupom2)})
        if (!setup.value(linha).trimmed().isEmpty())
            l << setup.value(linha);
    l << tracos;
    // One "." line is added for each line LinhasAvanco asks for, which feeds the paper on by that
    // many lines.
    for (int i = 0, n = LinhasAvanco(); i < n; ++i)
        l << QStringLiteral(".");
    return l;
}

TFormVisComFec::TFormVisComFec(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: Visualiza Comandas ja fechadas :."));
    auto* lay = new QVBoxLayout(this);
    DBGrid1 = NovaGrade({QStringLiteral("Caixa"), QStringLiteral("CUPOM"), QStringLiteral("Comanda"),
                         QStringLiteral("Data"), QStringLiteral("Valor")},
                        this);
    lay->addWidget(DBGrid1);
    auto* form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    MaskEdit1 = new QLineEdit(this);
    // The date field takes dd/mm/yy through the mask, the form that PtBr::ParseDate later reads.
    Cadastro::CampoMascara(MaskEdit1, QStringLiteral("99/99/99;_"));
    form->addRow(QStringLiteral("Entre com o Numero da Nota/Cupom"), Edit1);
    form->addRow(QStringLiteral("Data"), MaskEdit1);
    lay->addLayout(form);
    BitBtn2 = new QPushButton(QStringLiteral("&Confirmar"), this);
    BitBtn1 = new QPushButton(QStringLiteral("&Retornar"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn2);
    botoes->addWidget(BitBtn1);
    lay->addLayout(botoes);
    resize(560, 480);

    // Enter in the number field moves the focus to Confirmar.
    EnterMoveFoco(Edit1, BitBtn2);
    // The filter below lets Enter on the grid copy the current row just as a click does.
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableWidget::cellClicked, this, &TFormVisComFec::DBGrid1CellClick);
    // A double click does the same copy as a single click.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFormVisComFec::DBGrid1CellClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormVisComFec::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormVisComFec::BitBtn1Click);
    // Runs last, because it fills DBGrid1, which must already exist.
    FormCreate();
}

bool TFormVisComFec::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == DBGrid1 && ev->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(ev)->key();
        // Returning true consumes the key, so the grid does not handle Return or Enter any
        // further.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            DBGrid1CellClick();
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

void TFormVisComFec::FormCreate()
{
    // A query failure is shown and leaves an empty list, so the dialog still opens, only without
    // rows.
    try {
        TabRecarq = ContasFechadas(*Logon);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        TabRecarq.clear();
    }
    DBGrid1->setRowCount(int(TabRecarq.size()));
    for (int i = 0; i < TabRecarq.size(); ++i) {
        const ContaFechada& c = TabRecarq[i];
        const QStringList celulas{QString::number(c.caixa), QString::number(c.nfiscal), c.comanda,
                                  c.data.isValid() ? PtBr::FormatDate(c.data) : QString(), c.valor.Format(2)};
        for (int j = 0; j < celulas.size(); ++j) {
            auto* item = new QTableWidgetItem(celulas[j]);
            // Every column except Data (index 3) is right-aligned.
            if (j != 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(i, j, item);
        }
    }
    // Row 0 holds the highest FATURA.ID, i.e. the newest bill.
    if (!TabRecarq.isEmpty())
        DBGrid1->selectRow(0);
}

void TFormVisComFec::DBGrid1CellClick()
{
    // The grid is filled in TabRecarq order, so the current row indexes that list; no current row,
    // or an index outside the list, does nothing.
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || linha >= TabRecarq.size())
        return;
    const ContaFechada& c = TabRecarq[linha];
    Edit1->setText(QString::number(c.nfiscal));
    MaskEdit1->setText(c.data.isValid() ? PtBr::FormatDate(c.data) : QString());
}

void TFormVisComFec::BitBtn2Click()
{
    // A number that is not a whole number skips the query and leaves texto empty, which brings up
    // the not-found notice; an unreadable date becomes an invalid QDate, which still reprints the
    // header and payments but no items.
    const auto nota = NumeroInteiro(Edit1->text());
    std::optional<QStringList> texto;
    try {
        if (nota)
            texto = ReimpressaoCupom(*nota, PtBr::ParseDate(MaskEdit1->text()).value_or(QDate()), *Logon);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return;
    }
    if (!texto) {
        Dialogs::Notice(kNotaNaoLocalizada);
        return;
    }
    ImpTexto imptexto;
    IniciaTexto(imptexto);
    imptexto.Lines = *texto;
    OpcoesImpressao opcoes;
    opcoes.comando = true;
    // The rebuilt text is only printed; nothing is written, so the reprint draws no new receipt
    // number.
    DirecionaImpressao(imptexto, Impressora::Conferencia, opcoes);
}

// Retornar closes the dialog as rejected.
void TFormVisComFec::BitBtn1Click() { reject(); }
