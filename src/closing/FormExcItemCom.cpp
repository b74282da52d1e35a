#include "closing/FormExcItemCom.h"

#include "closing/Campos.h"
#include "foundation/Cadastro.h"
#include "foundation/Impressao.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

const QString TFormExcItemCom::kSuperior = QStringLiteral("saida superior a quantidade ");
const QString TFormExcItemCom::kQuantidadeZero = QStringLiteral("   Informe uma quantidade maior que zero   ");


TFormExcItemCom::TFormExcItemCom(QWidget* parent) : QDialog(parent), Operador(NomeLiberador)
{
    setWindowTitle(QStringLiteral("Exclui Lançamento Comanda"));
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QFormLayout;
    Label5 = new QLabel(this);
    Label8 = new QLabel(this);
    Label7 = new QLabel(this);
    topo->addRow(QStringLiteral("Comanda"), Label5);
    topo->addRow(QStringLiteral("Produto"), Label8);
    topo->addRow(QStringLiteral("Valor"), Label7);
    lay->addLayout(topo);
    DBGrid1 = NovaGrade({QStringLiteral("CODIGO"), QStringLiteral("PRODUTO"), QStringLiteral("VALOR"),
                         QStringLiteral("VEND"), QStringLiteral("QT COMANDA"), QStringLiteral("QT EXCLUIR")},
                        this);
    lay->addWidget(DBGrid1, 1);
    ColunasInteiras(DBGrid1, 1);
    DBText1 = new QLabel(this);
    DBText2 = new QLabel(this);
    auto* atual = new QHBoxLayout;
    atual->addWidget(DBText1, 1);
    atual->addWidget(DBText2);
    lay->addLayout(atual);
    auto* campos = new QFormLayout;
    Edit2 = new QLineEdit(this);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText(QStringLiteral("&Excluir"));
    auto* quantidade = new QHBoxLayout;
    quantidade->addWidget(Edit2);
    quantidade->addWidget(SpeedButton1);
    campos->addRow(QStringLiteral("Quantidade"), quantidade);
    Edit1 = new QLineEdit(this);
    campos->addRow(QStringLiteral("Motivo"), Edit1);
    lay->addLayout(campos);
    BitBtn2 = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtn1 = new QPushButton(QStringLiteral("Retornar"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn2);
    botoes->addWidget(BitBtn1);
    lay->addLayout(botoes);

    EnterMoveFoco(Edit2, Edit1);
    EnterMoveFoco(Edit1, BitBtn2);
    AoSair(Edit2, this, [this] { Edit2Exit(); });
    // The quantity goes through the one field rule, after the window's own key
    // steps so its refusal comes first; a negative one is this window's to refuse.
    Cadastro::CampoNumero(Edit2, QStringLiteral("Quantidade"), Cadastro::TipoNumero::Quantidade,
                          ValoresDigitados::kSaldo);
    SelecionaAoEntrar(Edit2);
    // A click, a double-click or the arrow keys: the header and the quantity follow
    // the row now current.
    connect(DBGrid1, &QTableWidget::cellClicked, this, &TFormExcItemCom::DBGrid1CellClick);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFormExcItemCom::DBGrid1CellClick);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior) {
        const int i = Atual();
        DBText1->setText(i >= 0 ? Mesa[i].Nome() : QString());
        DBText2->setText(i >= 0 ? Mesa[i].Garcom() : QString());
        if (linha != anterior)
            DBGrid1CellClick();
    });
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormExcItemCom::SpeedButton1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormExcItemCom::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormExcItemCom::BitBtn1Click);
}

void TFormExcItemCom::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!mostrada_) {
        mostrada_ = true;
        FormShow();
    }
}

int TFormExcItemCom::Atual() const
{
    const int i = DBGrid1->currentRow();
    return i >= 0 && i < Mesa.size() ? i : -1;
}

void TFormExcItemCom::Mostra()
{
    const int atual = Atual();
    DBGrid1->setRowCount(int(Mesa.size()));
    for (int i = 0; i < Mesa.size(); ++i) {
        const GrupoExclusao& g = Mesa[i];
        const QStringList celulas{g.Codigo(),
                                  g.Nome(),
                                  PtBr::FormatFloat(u"0.00", g.valor),
                                  g.Garcom(),
                                  g.qtde.FormatTrim(),
                                  g.quant.IsZero() ? QString() : g.quant.FormatTrim()};
        for (int c = 0; c < celulas.size(); ++c)
            DBGrid1->setItem(i, c, new QTableWidgetItem(celulas[c]));
    }
    if (atual >= 0 && atual < Mesa.size())
        DBGrid1->setCurrentCell(atual, 0);
}

void TFormExcItemCom::FormShow()
{
    Mesa.clear();
    try {
        Mesa = LeGruposExclusao(Label5->text(), *Logon);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    DBGrid1->setRowCount(0);
    Mostra();
    ColunasInteiras(DBGrid1, 1);
    // The list, the header and the quantity start on the item clicked on the service
    // screen (the last group only when it is gone), so that "Excluir" takes off that
    // item and not whichever group happens to be last.
    if (!Mesa.isEmpty()) {
        int i = GrupoDoItem(Mesa, Clicado);
        if (i < 0)
            i = int(Mesa.size()) - 1;
        DBGrid1->setCurrentCell(i, 0);
        DBGrid1->scrollToItem(DBGrid1->item(i, 0));
        Edit2->setText(Mesa[i].qtde.FormatTrim());
    }
}

void TFormExcItemCom::DBGrid1CellClick()
{
    const int i = Atual();
    if (i < 0)
        return;
    const GrupoExclusao& g = Mesa[i];
    Label8->setText(g.Nome());
    Label7->setText(PtBr::FormatFloat(u"#0.00", g.valor));
    // An unmarked group proposes its whole quantity, as the one first shown does: an
    // emptied field took nothing off, and the header named another item.
    Edit2->setText(g.quant.IsZero() ? g.qtde.FormatTrim() : g.quant.FormatTrim());
}

void TFormExcItemCom::Edit2Exit()
{
    // A text that is no number was refused by the field rule when it was left.
    const int i = Atual();
    if (i < 0 || !Cadastro::RecusaCampo(Edit2).isEmpty())
        return;
    const auto q = Cadastro::LeCampo(Edit2);
    if (q && *q > Mesa[i].qtde)
        Dialogs::Notice(QStringLiteral("saida superior a quantidade do lancamento"));
}

void TFormExcItemCom::SpeedButton1Click()
{
    const int i = Atual();
    if (i < 0)
        return;
    // A quantity that is no number is refused naming the field; nothing is marked.
    const auto lida = Cadastro::LeCampo(Edit2);
    if (!lida)
        return;
    const Decimal q = *lida;
    // Nothing is taken off by a zero or a negative quantity: it would add items.
    if (q <= Decimal{}) {
        Dialogs::Notice(kQuantidadeZero);
        Edit2->setFocus();
        return;
    }
    if (q > Mesa[i].qtde) {
        Dialogs::Notice(kSuperior);
        return;
    }
    Mesa[i].quant = q;
    Mostra();
}

void TFormExcItemCom::BitBtn2Click()
{
    QList<GrupoExclusao> marcados;
    for (const GrupoExclusao& g : std::as_const(Mesa))
        if (!g.quant.IsZero())
            marcados.append(g);
    if (marcados.isEmpty()) {
        accept();
        return;
    }
    const QString motivo = Edit1->text();
    ResultadoExclusaoItens r;
    try {
        r = ExcluiItens(marcados, motivo, Operador, *Logon);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return;
    }
    if (r.estado != ExclusaoItens::Gravada) {
        Dialogs::Notice(r.estado == ExclusaoItens::Superior
                            ? QStringLiteral("  Quantidade informada superior ao aceitavel ")
                            : Cadastro::kGravadoAoMesmoTempo);
        // The quantities as they stand now; nothing was booked.
        FormShow();
        return;
    }
    Excluido = true;
    const GrupoExclusao& ultimo = r.grupos.last();
    Label5->setText(ultimo.mesa);
    Label8->setText(ultimo.Nome());
    Label7->setText(PtBr::FormatFloat(u"#0.00", ultimo.valor));
    if (Dialogs::Ask(QStringLiteral("Deseja imprimir comprovante ?"), QStringLiteral("Confirme"), false)) {
        ImpTexto imptexto;
        IniciaTexto(imptexto);
        imptexto.Lines = NotaExclusaoItens(Label5->text(), r.grupos, motivo);
        DirecionaImpressao(imptexto, Impressora::Pagamento);
    }
    accept();
}

void TFormExcItemCom::BitBtn1Click() { reject(); }
