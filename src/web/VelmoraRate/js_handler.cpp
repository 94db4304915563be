/*
 * Asks a script for a yes or no under a time limit. The text is decoded strictly, evaluated once
 * to define its functions, and then its "shouldDisplay" is called with the JSON arguments turned
 * into script values. A second thread watches the clock over both steps and interrupts the engine
 * when the time is up. Each call has its own engine and watchdog.
 */
#include "web/VelmoraRate/js_handler.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QJSValue>
#include <QStringDecoder>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/user_defaults.h"

namespace {

// Copies the JSON value into the engine, calling itself for the members of objects and arrays.
QJSValue toScriptValue(QJSEngine& engine, const RateDictionary& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::object: {
            QJSValue object = engine.newObject();
            for (const auto& [key, member] : value.items())
                object.setProperty(QString::fromStdString(key), toScriptValue(engine, member));
            return object;
        }
        case nlohmann::json::value_t::array: {
            QJSValue array = engine.newArray(static_cast<uint>(value.size()));
            for (std::size_t i = 0; i < value.size(); ++i)
                array.setProperty(static_cast<quint32>(i), toScriptValue(engine, value[i]));
            return array;
        }
        case nlohmann::json::value_t::boolean:
            return QJSValue(value.get<bool>());
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            // Script numbers are doubles, so integers beyond 2^53 may be rounded.
            return QJSValue(value.get<double>());
        case nlohmann::json::value_t::string:
            return QJSValue(QString::fromStdString(value.get<std::string>()));
        // Null lands here, as does any JSON type not listed above.
        default:
            return QJSValue(QJSValue::NullValue);
    }
}

// Interrupts the engine once the limit has passed, unless the call ended first.
class Watchdog {
public:
    Watchdog(QJSEngine& engine, double seconds)
        : thread_([this, &engine, seconds] {
              std::unique_lock lock(mutex_);
              const auto limit = std::chrono::duration<double>(seconds);
              // The predicate covers early wake-ups, and also a call that ended before this thread
              // began to wait. It is false only when the limit passed with the call still running.
              if (!ended_.wait_for(lock, limit, [this] { return done_; })) engine.setInterrupted(true);
          }) {}
    ~Watchdog() {
        {
            // The flag changes under the lock, so the change cannot fall between the thread's
            // check and its sleep and go unnoticed.
            std::lock_guard guard(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        // The thread uses the engine and this object's members, so it must have ended before
        // either goes away.
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    // Declared last, because the thread starts during construction and uses the three members
    // above at once.
    std::thread thread_;
};

}  // namespace

double JSHandler::timeLimit() const {
    // A limit given to the constructor settles it: if it is zero or less the default applies, and
    // the setting is not looked at.
    if (timeLimit_) return *timeLimit_ > 0 ? *timeLimit_ : kDefaultTimeLimit;
    auto stored = platform::UserDefaults::standard()->objectForKey(kTimeLimitKey);
    if (!stored) return kDefaultTimeLimit;
    std::optional<double> seconds = stored->asReal();
    // A whole number stored as an integer is accepted too: 3 becomes 3.0 seconds.
    if (!seconds && stored->asInteger()) seconds = static_cast<double>(*stored->asInteger());
    return seconds && *seconds > 0 ? *seconds : kDefaultTimeLimit;
}

bool JSHandler::callShouldDisplay(std::string_view script, const std::vector<RateDictionary>& arguments) const {
    // Stateless makes a sequence cut off at the end an error; otherwise the decoder would hold it
    // back and wait for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoding happens on the conversion to QString, so the type must be spelled out here for the
    // error check below to mean anything.
    const QString text = decoder.decode(QByteArrayView(script.data(), static_cast<qsizetype>(script.size())));
    if (decoder.hasError()) return false;
    // The engine cannot be made without the application object.
    if (!QCoreApplication::instance()) return false;

    QJSEngine engine;
    // Declared after the engine and so destroyed before it. The limit counts from here and covers
    // evaluation and call together.
    Watchdog watchdog(engine, timeLimit());
    engine.evaluate(text);
    // Clears an error left by the evaluation, so that the check after the call sees only the
    // call's own.
    if (engine.hasError()) engine.catchError();
    const QJSValue function = engine.globalObject().property("shouldDisplay");
    if (!function.isCallable()) return false;
    QJSValueList values;
    for (const RateDictionary& argument : arguments) values << toScriptValue(engine, argument);
    const QJSValue result = function.call(values);
    // An Error object that is returned, not thrown, also counts as a failure, although it would be
    // true as a script value. The interrupted flag also catches a script that used up its time
    // during evaluation.
    if (engine.hasError() || result.isError() || engine.isInterrupted()) return false;
    return result.toBool();
}
