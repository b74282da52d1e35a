/*
 * Lists the items of one client's receipts in a date range, filtered by form of payment, and
 * previews them through TFormDebQui. Leaving the client-code field triggers a check: a blank field
 * closes the dialog, otherwise the name is looked up and shown in Label2. Monta reads every field,
 * calls Auditoria::Recibos and fills the report rows. Imprime only passes that result to Mostra.
 */
#include "stock_reports/FormDeb.h"

#include "closing/Campos.h"
#include "finance/ContaCliente.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "platform/Dialogs.h"
#include "stock_reports/Auditoria.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

TFormDeb::TFormDeb(QWidget* parent)
    : TRelatorioBase(QStringLiteral(".: Ligagem por Produto :. "), parent, QStringLiteral("&Imprimir"),
                     QStringLiteral("&Retornar"))
{
    Campo(QString(), new QLabel(QStringLiteral("Relatório por Produtos"), this));
    Edit1 = CampoTexto(QStringLiteral("Codigo do Cliente"), QStringLiteral("0"));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setText(QStringLiteral("..."));
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    Label2 = new QLabel(QStringLiteral("Cliente"), this);
    Campo(QString(), SpeedButton2);
    Campo(QString(), Label2);
    MaskEdit1 = CampoData(QStringLiteral("Periodo de"));
    MaskEdit2 = CampoData(QStringLiteral("a"));
    ComboBox1 = new QComboBox(this);
    Campo(QStringLiteral("Selecione o tipo"), ComboBox1);
    EnterImprime(MaskEdit2);
    try {
        ComboBox1->addItems(Auditoria::FormasPagamento(*Logon));
    } catch (const SqlError& e) {
        ComboBox1->addItem(QStringLiteral("00 Todos "));
        Dialogs::Error(e.Text());
    }
    ComboBox1->setCurrentIndex(0);
    connect(SpeedButton2, &QToolButton::clicked, this, [this] {
        if (const auto c = EscolheCliente(this)) {
            Edit1->setText(QString::number(c->codigo));
            Label2->setText(QStringLiteral("Cliente: ") + c->nome);
        }
    });
}

bool TFormDeb::eventFilter(QObject* obj, QEvent* ev)
{
    // isVisible stops the check from running once the window is hidden.
    if (obj == Edit1 && ev->type() == QEvent::FocusOut && isVisible() && PassouAdiante(ev))
        // After the focus has moved: the exit may close the window.
        QTimer::singleShot(0, this, [this] { Edit1Exit(); });
    return TRelatorioBase::eventFilter(obj, ev);
}

void TFormDeb::Edit1Exit()
{
    if (Edit1->text().trimmed().isEmpty()) {
        reject();
        return;
    }
    // NumeroInteiro yields no value for non-numeric text, and then the notice is shown without any
    // query.
    const auto codigo = NumeroInteiro(Edit1->text().trimmed());
    try {
        const auto nome = codigo ? NomeCliente(*Logon, *codigo) : std::nullopt;
        if (nome)
            Label2->setText(*nome);
        else
            Dialogs::Notice(QStringLiteral("|      Não Localizado       |"));
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
}

BandReport TFormDeb::Monta()
{
    const auto codigo = NumeroInteiro(Edit1->text().trimmed());
    // Writes the parsed code back into the field, so unreadable text becomes "0" and the report is
    // run for client 0.
    Edit1->setText(QString::number(codigo.value_or(0)));
    bool ok = false;
    const int forma = ComboBox1->currentText().left(2).toInt(&ok);
    const QDate de = PtBr::ToDate(MaskEdit1->text());
    const QDate ate = PtBr::ToDate(MaskEdit2->text());
    const Auditoria::ListagemRecibos l = Auditoria::Recibos(*Logon, codigo.value_or(0), de, ate, ok ? forma : 0);
    // The client line is whatever Label2 holds after the last lookup or search.
    BandReport r = TFormDebQui(MaskEdit1->text() + QStringLiteral(" a ") + MaskEdit2->text(), Label2->text(),
                               Auditoria::TextoFormas(l.formas));
    r.dados = l.linhas;
    // The progress bar is filled only after the query returned, just before the report is handed
    // back.
    ProgressBar1->setValue(100);
    return r;
}

void TFormDeb::Imprime() { Mostra(Monta()); }
