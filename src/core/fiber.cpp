#include "core/fiber.h"

#include "core/log.h"

#include <QThread>

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <exception>
#include <map>

#if defined(__SANITIZE_ADDRESS__)
#define VMR_FIBER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VMR_FIBER_ASAN 1
#endif
#endif

#ifdef VMR_FIBER_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Loaders, the answer grammar and the local database run on it: room to spare, touched only as used.
constexpr size_t kStackBytes = size_t{8} << 20;

Fiber* g_running = nullptr;   // the fiber whose stack runs; none: the program's own
int g_handling = 0;           // events being handled on the stack that runs
Fiber::Id g_lastId = 0;
std::map<Fiber::Id, Fiber*>& fibers()
{
    static std::map<Fiber::Id, Fiber*> all;
    return all;
}

// The address sanitizer is told of every change of stack, so that it knows which one it watches.
void startSwitch(void** fakeStack, const void* bottom, size_t size)
{
#ifdef VMR_FIBER_ASAN
    __sanitizer_start_switch_fiber(fakeStack, bottom, size);
#else
    Q_UNUSED(fakeStack);
    Q_UNUSED(bottom);
    Q_UNUSED(size);
#endif
}

void finishSwitch(void* fakeStack, const void** bottomOld, size_t* sizeOld)
{
#ifdef VMR_FIBER_ASAN
    __sanitizer_finish_switch_fiber(fakeStack, bottomOld, sizeOld);
#else
    Q_UNUSED(fakeStack);
    Q_UNUSED(bottomOld);
    Q_UNUSED(sizeOld);
#endif
}

int loopLevel()
{
    return QThread::currentThread()->loopLevel();
}

} // namespace

// The memory of a fiber's stack, with a page that may not be touched below it: an overflow faults
// at once instead of spoiling other memory.
struct Fiber::Stack
{
    Stack()
    {
        guard = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        base = mmap(nullptr, kStackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK,
                    -1, 0);
        if (base == MAP_FAILED)
            throw std::bad_alloc();
        mprotect(base, guard, PROT_NONE);
    }
    ~Stack()
    {
#ifdef VMR_FIBER_ASAN
        // The frames that ran here leave their marks with the sanitizer; memory mapped here later
        // (a font file, say) must not inherit them.
        __asan_unpoison_memory_region(bottom(), size());
#endif
        munmap(base, kStackBytes);
    }
    void* bottom() const { return static_cast<char*>(base) + guard; }
    size_t size() const { return kStackBytes - guard; }

    void* base;
    size_t guard;
};

struct Fiber::Switch
{
    ucontext_t own;                 // where the fiber goes on
    ucontext_t* back = nullptr;     // where its resumer goes on
    void* fakeStack = nullptr;      // the sanitizer's, while the fiber is suspended
    const void* backBottom = nullptr;
    size_t backSize = 0;
};

Fiber::Fiber(std::function<void()> body)
    : m_id(++g_lastId), m_body(std::move(body)), m_stack(new Stack), m_switch(new Switch)
{
    getcontext(&m_switch->own);
    m_switch->own.uc_stack.ss_sp = m_stack->bottom();
    m_switch->own.uc_stack.ss_size = m_stack->size();
    m_switch->own.uc_link = nullptr;
    makecontext(&m_switch->own, &Fiber::entry, 0);
    fibers()[m_id] = this;
}

Fiber::~Fiber()
{
    fibers().erase(m_id);
    delete m_switch;
    delete m_stack;
}

void Fiber::Start(std::function<void()> body)
{
    (new Fiber(std::move(body)))->switchIn();
}

Fiber* Fiber::Current()
{
    if (!g_running || g_handling > 0 || loopLevel() != g_running->m_loopLevel)
        return nullptr;
    return g_running;
}

Fiber* Fiber::Find(Id id)
{
    const auto found = fibers().find(id);
    return found == fibers().end() ? nullptr : found->second;
}

QList<Fiber::Id> Fiber::Ids()
{
    QList<Id> ids;
    for (const auto& [id, fiber] : fibers())
        ids.append(id);
    return ids;
}

void Fiber::resume()
{
    if (m_suspended)
        switchIn();
}

// From the resumer's stack: runs the fiber until it suspends or ends.
void Fiber::switchIn()
{
    ucontext_t back;
    m_switch->back = &back;
    m_outer = g_running;
    m_outerHandling = g_handling;
    m_loopLevel = loopLevel();
    m_suspended = false;
    g_running = this;
    g_handling = 0;
    void* fakeStack = nullptr;
    startSwitch(&fakeStack, m_stack->bottom(), m_stack->size());
    swapcontext(&back, &m_switch->own);
    finishSwitch(fakeStack, nullptr, nullptr);
    g_running = m_outer;
    g_handling = m_outerHandling;
    if (m_ended)
        delete this;
}

void Fiber::suspend()
{
    m_suspended = true;
    ++m_suspensions;
    startSwitch(&m_switch->fakeStack, m_switch->backBottom, m_switch->backSize);
    swapcontext(&m_switch->own, m_switch->back);
    finishSwitch(m_switch->fakeStack, &m_switch->backBottom, &m_switch->backSize);
}

// The fiber's first frame: runs the body, then goes back to its resumer for the last time, which
// deletes it.
void Fiber::entry()
{
    Fiber* const self = g_running;
    finishSwitch(nullptr, &self->m_switch->backBottom, &self->m_switch->backSize);
    try {
        self->m_body();
    } catch (const std::exception& error) {
        WriteLog(QStringLiteral("백그라운드 작업 오류: ") + QString::fromLocal8Bit(error.what()));
    } catch (...) {
        WriteLog(QStringLiteral("백그라운드 작업 오류"));
    }
    self->m_body = nullptr;
    self->m_ended = true;
    startSwitch(nullptr, self->m_switch->backBottom, self->m_switch->backSize);
    setcontext(self->m_switch->back);
}

EventHandlingMark::EventHandlingMark()
{
    ++g_handling;
}

EventHandlingMark::~EventHandlingMark()
{
    --g_handling;
}
