#pragma once
#include "foundation/MenuPrincipal.h"

#include <QImage>
#include <functional>
#include <QMainWindow>

class QAction;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class TLogon;

// The middle of the main window: a fixed background stretched to the area and
// the chosen picture over it, centred and scaled keeping its proportions.
class TPainelCentral : public QWidget {
public:
    explicit TPainelCentral(QWidget* parent = nullptr);
    void DefineImagem(const QImage& imagem);
    const QImage& Imagem() const { return imagem_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage imagem_;
};

// The main window: runs the start-up up to the login, then carries the menu and
// the button bar that open the windows of every subsystem.
class TFormPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormPrincipal(QWidget* parent = nullptr);
    ~TFormPrincipal() override;

    // The whole start-up: the data module's connection, then Inicializa. False when
    // the program must end (a failure was shown, or nobody logged in).
    bool FormCreate(TLogon& logon);
    // The start-up after the connection: clean-up, upgrade, settings files, login.
    bool Inicializa(TLogon& logon);
    // Runs once the database is ready, before the first window that waits for the
    // user (the program's status window goes there).
    std::function<void()> AntesDoLogin;
    // First showing: the status bar, and a sales-only user goes straight into the
    // service screen; the program ends when it closes.
    void FormShow();

    // The application-wide key handler: F2 the calculator, F3 the calendar.
    void TeclaPrincipal(int key);
    void InstalaTeclas();

    // Runs a menu entry or button under its access rule.
    void Executa(const MenuPrincipal::Item& item);
    QAction* Acao(const QString& legenda) const;     // a menu entry
    QToolButton* Botao(const QString& legenda) const;  // a button of the bar
    bool BotaoVisivel(const QString& legenda) const;
    // Shows only the entries whose windows have openers, and only non-empty headings.
    void AtualizaMenu();

    // The commands of the setup menu.
    void ConfiguraTerminal();
    void AlteraImagemCentral();
    void DefineImagemCentral(const QString& arquivo);
    void CopiaSeguranca();

    TPainelCentral* Image1;
    QPlainTextEdit* MemoData;  // the date-format warning
    QLabel* StatusBar1;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void MontaMenu();
    QList<std::pair<const MenuPrincipal::Item*, QAction*>> acoes_;
    QList<std::pair<const MenuPrincipal::Item*, QToolButton*>> botoes_;
    QList<QAction*> botoesAcoes_;
    QList<QAction*> separadores_;
    bool exibido_ = false;
    bool semHistorico_ = false;  // ends without the "Saiu Programa" row
};
