/*
 * Helpers for dialog fields, built on event filters and queued calls: Enter moving the focus,
 * upper-case input, and exit steps that run after the focus has left a field. The exit filter
 * reports how the focus left. AoSair defers the step to the context's event loop while typed-ahead
 * keys wait, and SaidaAntesDoTexto chains two AoSair filters through a shared pending flag. The
 * rest sizes read-only grids and reads whole numbers and table names.
 */
#include "closing/Campos.h"

#include "platform/TeclasAdiantadas.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <memory>
#include <QValidator>
#include <QWidget>

namespace {

// Parented to the field, so it is destroyed with it. The target is held by QPointer, so once the
// target is deleted Enter is still consumed but moves nothing.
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
    FiltroSaida(QWidget* campo, std::function<void(bool, bool)> saida) : QObject(campo), saida_(std::move(saida)) {}

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        // Focus moving to another window (a message box, another program) or to the
        // menu bar (Alt and a menu's letter, as for "Sair") is no exit.
        if (ev->type() == QEvent::FocusOut && saida_) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(ev)->reason();
            // Enter moved by FiltroEnter arrives as TabFocusReason, so it counts as keyboard too;
            // a focus change with any other reason gives false for both flags.
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && r != Qt::MenuBarFocusReason)
                saida_(r == Qt::TabFocusReason || r == Qt::BacktabFocusReason, r == Qt::MouseFocusReason);
        }
        return QObject::eventFilter(obj, ev);
    }

private:
    std::function<void(bool teclado, bool clique)> saida_;
};

class ValidadorMaiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        // Always Acceptable: the validator never refuses input, it only rewrites it in upper case.
        input = input.toUpper();
        return Acceptable;
    }
};

}  // namespace

void EnterMoveFoco(QWidget* de, QWidget* para) { de->installEventFilter(new FiltroEnter(de, para)); }

void Maiusculas(QLineEdit* edit) { edit->setValidator(new ValidadorMaiusculas(edit)); }

void AoSair(QWidget* campo, QObject* contexto, std::function<void()> saida)
{
    // The plain step is wrapped so both overloads share one filter, and the keyboard flag is
    // dropped.
    AoSair(campo, contexto, std::function<void(bool)>([saida = std::move(saida)](bool) { saida(); }));
}

void AoSair(QWidget* campo, QObject* contexto, std::function<void(bool teclado)> saida)
{
    // The filter lives with the field; the context guards against a closing window.
    // The step runs once the focus has settled on the next widget, before that
    // widget acts (a click's release comes after the posted call).
    QPointer<QObject> guarda(contexto);
    QPointer<QWidget> origem(campo);
    // Held in a shared pointer so the filter and every queued call use the same step without
    // copying it.
    auto passo = std::make_shared<std::function<void(bool)>>(std::move(saida));
    campo->installEventFilter(new FiltroSaida(campo, [guarda, origem, passo](bool teclado, bool clique) {
        if (!guarda)
            return;
        QPointer<QWidget> destino(QApplication::focusWidget());
        // Keys typed meanwhile wait until the step is done, however long it takes: it
        // may open a window (which takes its own keys), move the focus or fill a field.
        auto espera = TeclasAdiantadas::EsperaPasso(origem);
        // Queued on the context, so it runs after the focus event returns and is dropped with the
        // context; the guard is checked again after Demora, before the step runs.
        QMetaObject::invokeMethod(guarda.data(), [guarda, origem, destino, passo, teclado, clique, espera]() mutable {
            if (guarda) {
                TeclasAdiantadas::Demora();
                if (guarda)
                    Cadastro::SaidaDoCampo(origem, destino, clique && destino, [&] { (*passo)(teclado); });
            }
            // Released in every case, a vanished context included, so held keys never stay
            // waiting.
            espera.reset();
        }, Qt::QueuedConnection);
    }));
}

std::function<void()> SaidaAntesDoTexto(QWidget* campo, QWidget* texto, QObject* contexto,
                                        std::function<void()> formata, std::function<void()> saida)
{
    // One flag shared by both exit steps and the returned call, so the step runs once. Leaving
    // campo for texto sets it; leaving texto for a third field, or calling the result, runs the
    // step and clears it. Going from texto back to campo leaves it pending until campo is left
    // elsewhere.
    auto pendente = std::make_shared<bool>(false);
    auto passo = std::make_shared<std::function<void()>>(std::move(saida));
    QPointer<QWidget> alvo(texto);
    AoSair(campo, contexto, [=, formata = std::move(formata)] {
        if (alvo && alvo->hasFocus()) {
            formata();
            *pendente = true;
            return;
        }
        *pendente = false;
        (*passo)();
    });
    QPointer<QWidget> origem(campo);
    AoSair(texto, contexto, [=] {
        if (*pendente && origem && !origem->hasFocus()) {
            *pendente = false;
            (*passo)();
        }
    });
    return [=] {
        if (*pendente) {
            *pendente = false;
            (*passo)();
        }
    };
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

void ColunasInteiras(QTableWidget* grade, int colunaNome)
{
    // What a 1024-pixel screen leaves for the grid inside a dialog's frame and margins.
    constexpr int kLarguraMaxima = 960;
    QHeaderView* h = grade->horizontalHeader();
    h->setStretchLastSection(false);
    const QAbstractItemView* v = grade;
    // Space the columns cannot use: both frame edges plus a vertical scroll bar's width.
    const int moldura = 2 * grade->frameWidth() + grade->verticalScrollBar()->sizeHint().width();
    QList<int> larguras;
    int outras = 0;
    for (int c = 0; c < grade->columnCount(); ++c) {
        larguras << std::max(h->sectionSizeHint(c), v->sizeHintForColumn(c)) + 8;
        if (c != colunaNome)
            outras += larguras.last();
    }
    // Example: other columns 300 and frame 20 hold the name column between 200 and 640, so a hint
    // of 700 becomes 640 and one of 150 becomes 200. Once the others reach 740, both bounds are
    // 200.
    if (colunaNome >= 0 && colunaNome < larguras.size())
        larguras[colunaNome] = std::clamp(larguras[colunaNome], 200, std::max(200, kLarguraMaxima - moldura - outras));
    int total = 0;
    for (int c = 0; c < larguras.size(); ++c) {
        grade->setColumnWidth(c, larguras[c]);
        total += larguras[c];
    }
    // With colunaNome out of range, item() returns null and no tooltip is set.
    for (int r = 0; r < grade->rowCount(); ++r)
        if (QTableWidgetItem* i = grade->item(r, colunaNome))
            i->setToolTip(i->text());
    grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grade->setMinimumWidth(total + moldura);
}

std::optional<int> NumeroInteiro(const QString& text)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    const QString t = text.trimmed();
    if (!digitos.match(t).hasMatch())
        return std::nullopt;
    // The pattern admits no sign or inner blank, and toInt still fails past int range:
    // "99999999999" gives no value, while "007" gives 7.
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

QString MesaDigitada(const QString& text)
{
    // " 12 " becomes "000012". A number of over six digits keeps its digits unpadded, and one past
    // int range comes back only trimmed.
    if (const auto n = NumeroInteiro(text))
        return QStringLiteral("%1").arg(*n, 6, 10, QLatin1Char('0'));
    return text.trimmed();
}
