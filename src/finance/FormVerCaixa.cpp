/*
 * A picker that lists cash periods from ContData, newest first, and records the choice as text in
 * the hidden Label1. AbreVerCaixa runs it modally and reads that text afterwards. RegraCaixa
 * reduces the text to a period number or "0", and EscolheCaixa combines the two to fill a field.
 * Because FormCreate runs inside the constructor, a failing query surfaces while the dialog is
 * being built, which is where AbreVerCaixa catches it.
 */
#include "finance/FormVerCaixa.h"

#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QVBoxLayout>

TFormVerCaixa::TFormVerCaixa(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: Ver Caixas :. "));
    auto* lay = new QGridLayout(this);
    ListBox1 = new QListWidget(this);
    ListBox1->setMinimumSize(180, 300);
    // The filter sees the list's key presses before the list handles them, which is how character
    // keys make a choice.
    ListBox1->installEventFilter(this);
    lay->addWidget(ListBox1, 0, 0);
    auto* instrucoes = new QVBoxLayout;
    for (const char* t : {"Selecione o", "caixa na ", "tabela ao lado", "e tecle Enter", "ou dois clicks ", "no mouse"})
        instrucoes->addWidget(new QLabel(QString::fromUtf8(t), this));
    instrucoes->addStretch();
    lay->addLayout(instrucoes, 0, 1);
    // The starting text "Label1" stays as the result when the dialog is closed without a choice;
    // RegraCaixa later turns it into "0".
    Label1 = new QLabel(QStringLiteral("Label1"), this);
    Label1->hide();
    lay->addWidget(Label1, 1, 0);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TFormVerCaixa::Escolhe);
    FormCreate();
}

void TFormVerCaixa::FormCreate()
{
    // Ordering by date, then by period, both descending, puts the newest period on top.
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Atualiza3"), QStringLiteral("SELECT CAIXA, DATA FROM ContData order by data desc, caixa desc"),
                                     QStringLiteral("open"));
    ListBox1->clear();
    while (q.next()) {
        bool ok = false;
        const qint64 caixa = q.value(0).toLongLong(&ok);
        const QDate data = q.value(1).toDate();
        // Rows whose period does not read, is zero or less, or has an invalid date are skipped, so
        // period 0 never appears.
        if (!ok || caixa <= 0 || !data.isValid())
            continue;  // a row that cannot make a line stays out
        ListBox1->addItem(LinhaCaixa(caixa, data));
    }
    q.finish();
    // No line is chosen at opening, not even when the list takes the focus: an
    // Enter before any choice gives "0" instead of the newest period.
    ListBox1->setCurrentIndex(QModelIndex());
    ListBox1->clearSelection();
}

void TFormVerCaixa::Escolhe()
{
    // Only an item that is both current and selected counts; a current item with no selection
    // gives "0".
    QListWidgetItem* item = ListBox1->currentItem();
    Label1->setText(item && item->isSelected() ? item->text() : QStringLiteral("0"));
    // The dialog is accepted even when the result is "0".
    accept();
}

bool TFormVerCaixa::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == ListBox1 && ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        // Any character key takes the line, Enter and letters alike; arrows still move.
        if (!k->text().isEmpty() && (k->text().at(0).isPrint() || k->key() == Qt::Key_Return
                                     || k->key() == Qt::Key_Enter)) {
            Escolhe();
            return true;
        }
    }
    // Every other event, including keys without text such as arrows, goes on to the list as usual.
    return QDialog::eventFilter(obj, ev);
}

QString LinhaCaixa(qint64 caixa, const QDate& data)
{
    // The period is zero-padded to at least five digits: 42 gives "00042 - " followed by the date,
    // while 123456 stays "123456 - ".
    return QStringLiteral("%1").arg(caixa, 5, 10, QLatin1Char('0')) + QStringLiteral(" - ")
           + data.toString(QStringLiteral("dd/MM/yy"));
}

QString RegraCaixa(const QString& resultado)
{
    // The number before " - ", whatever its length: six-digit periods stay whole.
    const QString numero = resultado.section(QStringLiteral(" - "), 0, 0).trimmed();
    // The number keeps its leading zeros: "00042 - …" puts "00042" in the field.
    return NumeroCaixa(numero) ? numero : QStringLiteral("0");
}

std::optional<qint64> NumeroCaixa(const QString& texto)
{
    // At most 18 digits, so toLongLong below cannot overflow a qint64. Signs, empty text and inner
    // blanks fail the match.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,18}$"));
    const QString t = texto.trimmed();
    if (!digitos.match(t).hasMatch())
        return std::nullopt;
    return t.toLongLong();
}

QString AbreVerCaixa(QWidget* parent)
{
    try {
        // The constructor runs the query, so constructing the dialog must be inside the try.
        TFormVerCaixa f(parent);
        Modal::Run(f);
        // The caption is the chosen line, "0", or "Label1", depending on how the dialog closed.
        return f.Label1->text();
    } catch (const SqlError& e) {
        // The list could not be read: told once, and no period is chosen.
        Dialogs::Error(e.Text());
        return QStringLiteral("0");
    }
}

void EscolheCaixa(QLineEdit* campo, QWidget* parent)
{
    campo->setText(RegraCaixa(AbreVerCaixa(parent)));
}

void SoDigitos(QLineEdit* campo)
{
    // The validator is parented to the field, which owns it. The pattern also accepts empty text.
    campo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), campo));
}
