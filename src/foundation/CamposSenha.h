#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

// Runs the action when Enter (or the keypad's Enter) is pressed on the widget; the
// key is consumed.
void AoEnter(QWidget* widget, std::function<void()> acao);

// Enter on a focused button presses it, as the space bar does.
void EnterClica(std::initializer_list<QPushButton*> botoes);

// The name and password block that the login, the supervisor dialog and the first
// user's dialog share: a title band, lines of text, the two fields and the buttons
// "Sair" and "Confirmar". Enter in the name moves to the password; Enter in the
// password presses "Confirmar".
struct CamposSenha {
    QLineEdit* EditNome = nullptr;
    QLineEdit* EditSenha = nullptr;
    QPushButton* BitBtnSair = nullptr;
    QPushButton* BitBtnConfirmar = nullptr;
};
CamposSenha MontaCamposSenha(QDialog* dialog, const QString& titulo, const QStringList& textos);

// Whatever is typed into the field shows in capitals.
void ForcaMaiusculas(QLineEdit* edit);
