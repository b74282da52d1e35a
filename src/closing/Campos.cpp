#include "closing/Campos.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTableWidget>
#include <memory>
#include <QValidator>
#include <QWidget>

namespace {

class FiltroEnter : public QObject {
public:
    FiltroEnter(QWidget* de, QWidget* para) : QObject(de), para_(para) {}

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (ev->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(ev)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                if (para_)
                    para_->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        return QObject::eventFilter(obj, ev);
    }

private:
    QPointer<QWidget> para_;
};

class FiltroSaida : public QObject {
public:
    FiltroSaida(QWidget* campo, std::function<void()> saida) : QObject(campo), saida_(std::move(saida)) {}

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        // Focus moving to another window (a message box, another program) is no exit.
        if (ev->type() == QEvent::FocusOut && saida_) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(ev)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
                saida_();
        }
        return QObject::eventFilter(obj, ev);
    }

private:
    std::function<void()> saida_;
};

class ValidadorMaiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

}  // namespace

void EnterMoveFoco(QWidget* de, QWidget* para) { de->installEventFilter(new FiltroEnter(de, para)); }

void Maiusculas(QLineEdit* edit) { edit->setValidator(new ValidadorMaiusculas(edit)); }

void AoSair(QWidget* campo, QObject* contexto, std::function<void()> saida)
{
    // The filter lives with the field; the context guards against a closing window.
    // The step runs once the focus has settled on the next widget, before that
    // widget acts (a click's release comes after the posted call).
    QPointer<QObject> guarda(contexto);
    auto passo = std::make_shared<std::function<void()>>(std::move(saida));
    campo->installEventFilter(new FiltroSaida(campo, [guarda, passo] {
        if (guarda)
            QMetaObject::invokeMethod(guarda.data(), [guarda, passo] {
                if (guarda)
                    (*passo)();
            }, Qt::QueuedConnection);
    }));
}

QTableWidget* NovaGrade(const QStringList& colunas, QWidget* parent)
{
    auto* g = new QTableWidget(0, int(colunas.size()), parent);
    g->setHorizontalHeaderLabels(colunas);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

std::optional<int> NumeroInteiro(const QString& text)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    const QString t = text.trimmed();
    if (!digitos.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

QString MesaDigitada(const QString& text)
{
    if (const auto n = NumeroInteiro(text))
        return QStringLiteral("%1").arg(*n, 6, 10, QLatin1Char('0'));
    return text.trimmed();
}
