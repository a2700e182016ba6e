#pragma once

#include <deque>
#include <functional>

namespace vz {

// The start-up's own writes, kept while the file is searched for damaged pages in the background so
// that the program does not wait for the search's answer before it shows. They run in the order
// they were kept, when the search answers or before any other statement of the connections that
// share them, whichever comes first: nothing the program reads or writes afterwards comes before
// them. When they run before the answer, their commits wait for it like any other write
// (WriteGate). Everything runs on the thread of the sharing connections.
class HeldWrites {
public:
    HeldWrites() = default;
    HeldWrites(const HeldWrites&) = delete;
    HeldWrites& operator=(const HeldWrites&) = delete;

    // Keeps `work` while writes are held; runs it at once once they are let through, and drops it
    // once they were dropped. The work handles its own failures: anything it throws is passed over.
    void add(std::function<void()> work);
    // The search answered that the file is sound: the kept work runs, and later work at once.
    void release();
    // The file is damaged: the kept work is dropped, and any added later too.
    void drop();
    // Called before every statement of a sharing connection: runs the kept work first, unless the
    // start is still collecting it or it is the kept work's own statement.
    void beforeStatement();

    // While one lives, the search's answer does not run the kept work at once: it runs before the
    // next statement, as ever, or when the last of these ends. A copy of the file that is put on
    // the disk meanwhile keeps the kept writes' commits, each of which waits for the disk, from
    // waiting behind it.
    class Postponing {
    public:
        explicit Postponing(HeldWrites* held) : m_held(held)
        {
            if (m_held)
                ++m_held->m_postponing;
        }
        ~Postponing()
        {
            if (m_held && --m_held->m_postponing == 0)
                m_held->runKept();
        }
        Postponing(const Postponing&) = delete;
        Postponing& operator=(const Postponing&) = delete;

    private:
        HeldWrites* m_held;
    };

    bool isHolding() const { return m_state == State::Holding; }
    std::size_t kept() const { return m_work.size(); }

    // While one lives, the start's statements run ahead of the work it keeps: they must not read
    // what that work writes.
    class Collecting {
    public:
        explicit Collecting(HeldWrites* held) : m_held(held)
        {
            if (m_held)
                ++m_held->m_collecting;
        }
        ~Collecting()
        {
            if (m_held)
                --m_held->m_collecting;
        }
        Collecting(const Collecting&) = delete;
        Collecting& operator=(const Collecting&) = delete;

    private:
        HeldWrites* m_held;
    };

private:
    enum class State { Holding, Released, Dropped };

    void runKept();

    std::deque<std::function<void()>> m_work;
    State m_state = State::Holding;
    int m_collecting = 0;
    int m_postponing = 0;
    bool m_running = false;
};

} // namespace vz
