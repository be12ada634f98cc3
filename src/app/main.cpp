#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Fiscora");
    QMainWindow principal;
    principal.setWindowTitle(QString::fromUtf8("Triador de Operações do Convênio ICMS 52/05"));
    principal.resize(717, 465);
    principal.show();
    return app.exec();
}
