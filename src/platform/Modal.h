#pragma once
#include <QDialog>
#include <functional>

// Every modal window is shown through Modal::Run, so that a test can replace the
// user: its handler fills and accepts (or rejects) the window instead of exec().
namespace Modal {

using Handler = std::function<int(QDialog&)>;

int Run(QDialog& dialog);

// Installed by a test for its lifetime; nests (the innermost handler runs).
class Override {
public:
    explicit Override(Handler h);
    ~Override();
    Override(const Override&) = delete;
    Override& operator=(const Override&) = delete;

    Handler handler;
    int calls = 0;

private:
    Override* previous_;
};

}  // namespace Modal
