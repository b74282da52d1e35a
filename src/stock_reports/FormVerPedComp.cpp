/*
 * Lists the pending purchase orders in a grid that is filled once, during construction, from
 * Compras::Pendentes. numeros_ keeps each row's order number in row order, so done can turn the
 * current row back into a code. The Return button, a double-click and any key that produces text
 * all close the dialog through done, which sets CodigoEscolhido.
 */
#include "stock_reports/FormVerPedComp.h"

#include "closing/Campos.h"
#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "stock_reports/CamposEstoque.h"
#include "stock_reports/Compras.h"

#include <QEvent>
#include <QLabel>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFormVerPedComp::TFormVerPedComp(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: Ver pedidos pententes (Compras) :."));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Cadastro::Titulo(QStringLiteral("Ver pedidos pendentes"), this));
    DBGrid1 = NovaGrade({QStringLiteral("CODIGO"), QStringLiteral("DATA"), QStringLiteral("Fornecedor"),
                         QStringLiteral("OBS")},
                        this);
    lay->addWidget(DBGrid1);
    BitBtn1 = new QPushButton(QStringLiteral("Retornar"), this);
    lay->addLayout(Cadastro::Botoes({BitBtn1}));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    // The filter lets typed keys close the dialog; see eventFilter.
    DBGrid1->installEventFilter(this);
    resize(640, 420);
    CamposEstoque::Executa([this] {
        const QList<Compras::Resumo> r = Compras::Pendentes(*Logon);
        DBGrid1->setRowCount(int(r.size()));
        for (int i = 0; i < r.size(); ++i) {
            // The index in numeros_ matches the grid row, since both are filled in the same loop.
            numeros_ << r[i].codigo;
            const QStringList c{QString::number(r[i].codigo), r[i].data ? PtBr::FormatDate(*r[i].data) : QString(),
                                r[i].fornecedor, r[i].obs};
            for (int k = 0; k < c.size(); ++k)
                DBGrid1->setItem(i, k, new QTableWidgetItem(c[k]));
        }
        // Selecting the first row makes a plain close pick the first order.
        if (!r.isEmpty())
            DBGrid1->setCurrentCell(0, 0);
    });
}

bool TFormVerPedComp::eventFilter(QObject* o, QEvent* e)
{
    if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Keys that carry text close the dialog and choose the current row. Arrow keys carry no
        // text, so they still move through the grid.
        if (!k->text().isEmpty()) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFormVerPedComp::done(int r)
{
    const int linha = DBGrid1->currentRow();
    // No current row (-1), or a row outside numeros_, gives an empty code.
    CodigoEscolhido = linha >= 0 && linha < numeros_.size() ? QString::number(numeros_[linha]) : QString();
    QDialog::done(r);
}
