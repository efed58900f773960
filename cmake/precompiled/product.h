// The headers most of the programs' sources read, compiled once for every target. A target that
// cannot see a library's headers (it does not use that library) simply skips them.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#if __has_include(<QObject>)
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#endif

#if __has_include(<QImage>)
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#endif

#if __has_include(<QWidget>)
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QWidget>
#endif
