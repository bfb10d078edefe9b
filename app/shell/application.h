#ifndef APPLICATION_H
#define APPLICATION_H

#include <QApplication>

// The application object; turns the platform's file-open requests into fileOpen().
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    void loadFile(const QString &path);

    QString m_filePath;

signals:
    void fileOpen(QString path);

protected:
    bool event(QEvent *event) override;
};

#endif
