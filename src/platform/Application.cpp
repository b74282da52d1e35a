#include "platform/Application.h"

#include "platform/Dialogs.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHash>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QLibraryInfo>
#include <QLocale>
#include <QAbstractProxyModel>
#include <QTranslator>
#include <QAbstractButton>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <exception>

namespace {
bool g_terminated = false;
}

// Fields move on with Enter and most windows' buttons are no "default" buttons
// (so that Enter in a field never confirms), which left Enter on the focused
// confirm button doing nothing. The application's filter sees a key again at
// each parent it climbs to: a press that climbed past the focused button was
// left alone by the button and by its own filters, so the button is clicked.
class EnterNosBotoes : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return false;
        if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* b = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        if (!b || !(qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b)))
            return false;
        if (obj == b) {
            // The press starts at the button: remember it for its climb.
            visto_ = e;
            return false;
        }
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w || !w->isAncestorOf(b)) {
            // A press that starts elsewhere (a field): not the button's.
            visto_ = nullptr;
            return false;
        }
        if (e != visto_ || !b->isEnabled() || !b->isVisible())
            return false;
        visto_ = nullptr;
        if (!k->isAutoRepeat())
            b->click();
        return true;
    }

private:
    const QEvent* visto_ = nullptr;
};

KApplication::KApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    App::InstalaEnterNosBotoes();
}

bool KApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        App::ShowException(e);
    } catch (...) {
        Dialogs::Error(QStringLiteral("Erro inesperado."));
    }
    return false;
}

namespace App {
void RequestTerminate()
{
    g_terminated = true;
    QCoreApplication::exit(0);
}
bool Terminated() { return g_terminated; }
void ResetTerminate() { g_terminated = false; }
void InstalaEnterNosBotoes()
{
    static QPointer<EnterNosBotoes> filtro;
    if (!filtro && qApp) {
        filtro = new EnterNosBotoes(qApp);
        qApp->installEventFilter(filtro);
    }
}

void ShowException(const std::exception& e)
{
    Dialogs::Error(QString::fromUtf8(e.what()));
}
}  // namespace App

namespace {

// Texts of Qt 6 that its Portuguese catalogue still misses: the file dialogs'
// type column and tooltips show them as "Folder", "File", ...
class Complemento : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* fonte, const char*, int) const override
    {
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0)
            return {};
        static const QHash<QByteArray, QString> textos{
            {"Folder", QStringLiteral("Pasta")},      {"File", QStringLiteral("Arquivo")},
            {"%1 File", QStringLiteral("Arquivo %1")}, {"Drive", QStringLiteral("Unidade")},
            {"Alias", QStringLiteral("Atalho")},       {"Shortcut", QStringLiteral("Atalho")}};
        return textos.value(QByteArray(fonte));
    }
};

// Qt's own file dialog writes the size and the date of its files in the machine's
// locale ("14 Dec 2026" where it is English) whatever the translation: its detail
// view writes them in the program's locale instead.
class DataEmPortugues : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QModelIndex origem = App::OrigemNoModelo(index);
        const auto* modelo = qobject_cast<const QFileSystemModel*>(origem.model());
        if (!modelo)
            return;
        const QString texto = App::TextoDoArquivo(*modelo, origem);
        if (!texto.isNull())
            option->text = texto;
    }
};

// Gives every file dialog's detail view the delegate above as the dialog is shown.
class DialogosDeArquivo : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* d = qobject_cast<QFileDialog*>(obj))
                for (QTreeView* v : d->findChildren<QTreeView*>())
                    if (!dynamic_cast<DataEmPortugues*>(v->itemDelegate()))
                        v->setItemDelegate(new DataEmPortugues(v));
        return false;
    }
};

}  // namespace

namespace App {
QModelIndex OrigemNoModelo(const QModelIndex& index)
{
    QModelIndex i = index;
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(i.model()))
        i = proxy->mapToSource(i);
    return i;
}

QString TextoDoArquivo(const QFileSystemModel& modelo, const QModelIndex& index)
{
    const QLocale local;
    if (index.column() == 1)
        return modelo.isDir(index) ? QString() : local.formattedDataSize(modelo.size(index));
    if (index.column() == 3)
        return local.toString(modelo.lastModified(index), QLocale::ShortFormat);
    return {};  // null: the model's own text
}

bool InstalaTraducoes()
{
    static QTranslator qt;
    static Complemento complemento;
    static bool instaladas = false;
    static bool achou = false;
    if (instaladas)
        return achou;
    instaladas = true;
    // Qt's widgets that format numbers and dates (calendar, file dialogs) do it in
    // Portuguese too; money and quantities are read by Decimal, never through QLocale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    qApp->installEventFilter(new DialogosDeArquivo(qApp));
    achou = qt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Installed first, asked last: Qt's catalogue answers whatever it knows.
    QCoreApplication::installTranslator(&complemento);
    if (achou)
        QCoreApplication::installTranslator(&qt);
    return achou;
}
}  // namespace App
