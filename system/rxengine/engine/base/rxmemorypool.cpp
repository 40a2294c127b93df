#include "base/rxmemorypool.h"

#include "base/rxmemory.h"

#include <atomic>
#include <bit>
#include <mutex>
#include <cstdlib>

namespace
{
struct BlockRecord
{
    BlockRecord* next; // links of its free list
    BlockRecord* prev;
    std::size_t size;
    void* address;
    BlockRecord* hashNext; // chain in the address map while handed out
};

// Address map of the blocks handed out. The records are the chain nodes, so
// handing out a cached block allocates nothing.
class AddressMap
{
public:
    ~AddressMap() { std::free(m_buckets); }

    bool Insert(BlockRecord* r)
    {
        if (m_count + 1 > m_bucketCount && !Grow())
            return false;
        BlockRecord*& head = m_buckets[Bucket(r->address)];
        r->hashNext = head;
        head = r;
        ++m_count;
        return true;
    }

    BlockRecord* Remove(void* address)
    {
        if (m_count == 0)
            return nullptr;
        for (BlockRecord** link = &m_buckets[Bucket(address)]; *link; link = &(*link)->hashNext)
        {
            if ((*link)->address == address)
            {
                BlockRecord* r = *link;
                *link = r->hashNext;
                r->hashNext = nullptr;
                --m_count;
                return r;
            }
        }
        return nullptr;
    }

    template <class F> void ForEach(F&& f)
    {
        for (std::size_t i = 0; i < m_bucketCount; ++i)
        {
            for (BlockRecord* r = m_buckets[i]; r;)
            {
                BlockRecord* next = r->hashNext;
                f(r);
                r = next;
            }
        }
    }

    void Clear()
    {
        for (std::size_t i = 0; i < m_bucketCount; ++i)
            m_buckets[i] = nullptr;
        m_count = 0;
    }

private:
    std::size_t Bucket(const void* address) const
    {
        const std::uint64_t key = reinterpret_cast<std::uintptr_t>(address) >> 4;
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - m_bits));
    }

    bool Grow()
    {
        const int bits = m_bits == 0 ? 8 : m_bits + 1;
        const std::size_t count = std::size_t{1} << bits;
        auto* buckets = static_cast<BlockRecord**>(std::calloc(count, sizeof(BlockRecord*)));
        if (!buckets)
            return false;
        BlockRecord** old = m_buckets;
        const std::size_t oldCount = m_bucketCount;
        m_buckets = buckets;
        m_bucketCount = count;
        m_bits = bits;
        for (std::size_t i = 0; i < oldCount; ++i)
        {
            for (BlockRecord* r = old[i]; r;)
            {
                BlockRecord* next = r->hashNext;
                BlockRecord*& head = m_buckets[Bucket(r->address)];
                r->hashNext = head;
                head = r;
                r = next;
            }
        }
        std::free(old);
        return true;
    }

    BlockRecord** m_buckets = nullptr;
    std::size_t m_bucketCount = 0;
    std::size_t m_count = 0;
    int m_bits = 0;
};

bool IsUsableAlignment(std::size_t alignment)
{
    return alignment >= 16 && alignment <= 8192 && std::has_single_bit(alignment);
}
} // namespace

struct rxMemoryPool::Impl
{
    explicit Impl(std::uint64_t limit) : purgeLimit(limit) {}

    std::mutex lock;
    std::atomic<bool> active{false};
    std::uint64_t purgeLimit;
    BlockRecord* lists[kListCount] = {};
    // Every block handed out, by address. Its buckets come from the C
    // runtime, never from the pool itself.
    AddressMap handedOut;
    std::uint64_t currentWithBookkeeping = 0;
    std::uint64_t peak = 0;
    std::uint64_t current = 0;
    std::uint64_t cached = 0;
    std::uint64_t used = 0;

    void Unlink(int list, BlockRecord* r)
    {
        if (r->prev)
            r->prev->next = r->next;
        else
            lists[list] = r->next;
        if (r->next)
            r->next->prev = r->prev;
        r->next = r->prev = nullptr;
    }

    void PushFront(int list, BlockRecord* r)
    {
        r->prev = nullptr;
        r->next = lists[list];
        if (r->next)
            r->next->prev = r;
        lists[list] = r;
    }

    void PurgeLocked()
    {
        for (BlockRecord*& head : lists)
        {
            while (head)
            {
                BlockRecord* r = head;
                head = r->next;
                rxSystemFree(r->address);
                delete r;
            }
        }
        cached = 0;
    }
};

rxMemoryPool::rxMemoryPool(std::uint64_t purgeLimit) : m_impl(std::make_unique<Impl>(purgeLimit)) {}

rxMemoryPool::~rxMemoryPool() { Deactivate(); }

rxMemoryPool& rxMemoryPool::GetInstance()
{
    // Never destroyed: blocks may be freed during static destruction.
    static rxMemoryPool* pool = new rxMemoryPool();
    return *pool;
}

rxMemoryPool::SizeClass rxMemoryPool::ClassOf(std::size_t n)
{
    if (n < 32)
        return {0, 0};
    const int L = std::bit_width(n) - 1;
    if (L >= 13)
        return {8, 0};
    return {L - 5, static_cast<int>((n >> (L - 2)) & 3)};
}

std::size_t rxMemoryPool::ClassTop(SizeClass c)
{
    return (std::size_t{1} << (c.major + 5)) + static_cast<std::size_t>(c.minor + 1) * (std::size_t{1} << (c.major + 3)) -
           1;
}

void rxMemoryPool::Activate()
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    if (m_impl->active.load())
        return;
    for (BlockRecord*& head : m_impl->lists)
        head = nullptr;
    m_impl->cached = 0;
    m_impl->active.store(true);
}

void rxMemoryPool::Deactivate()
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    if (!m_impl->active.load())
        return;
    m_impl->active.store(false);
    m_impl->PurgeLocked();
    m_impl->handedOut.ForEach([](BlockRecord* r) { delete r; });
    m_impl->handedOut.Clear();
    m_impl->used = 0;
    m_impl->current = 0;
    m_impl->currentWithBookkeeping = 0;
}

bool rxMemoryPool::IsActive() const { return m_impl->active.load(); }

void* rxMemoryPool::Allocate(std::size_t n, std::size_t alignment, AllocationInfo* info)
{
    Impl& p = *m_impl;
    const SizeClass cls = ClassOf(n);
    std::lock_guard<std::mutex> guard(p.lock);
    if (!p.active.load())
        return rxSystemAlloc(n, alignment);

    BlockRecord* found = nullptr;
    if (IsUsableAlignment(alignment))
    {
        for (int list = cls.Index(); list <= kLastSearchedList && !found; ++list)
        {
            for (BlockRecord* r = p.lists[list]; r; r = r->next)
            {
                if (r->size >= n && reinterpret_cast<std::uintptr_t>(r->address) % alignment == 0)
                {
                    p.Unlink(list, r);
                    found = r;
                    break;
                }
            }
        }
    }

    if (found)
    {
        p.cached -= found->size;
    }
    else
    {
        std::size_t size = ClassTop(cls);
        if (size < n)
            size = n;
        void* block = rxSystemAlloc(size, alignment);
        if (!block)
            return nullptr;
        found = new (std::nothrow) BlockRecord{nullptr, nullptr, size, block, nullptr};
        if (!found)
        {
            rxSystemFree(block);
            return nullptr;
        }
    }

    if (!p.handedOut.Insert(found))
    {
        // No memory for the map: the block goes back to the cache.
        p.PushFront(ClassOf(found->size).Index(), found);
        p.cached += found->size;
        return nullptr;
    }
    p.used += found->size;
    p.currentWithBookkeeping += found->size + kBookkeepingBytes;
    if (p.currentWithBookkeeping > p.peak)
        p.peak = p.currentWithBookkeeping;
    p.current += found->size;
    if (info)
        *info = {found->size + kBookkeepingBytes, found->size};
    return found->address;
}

bool rxMemoryPool::Release(void* block)
{
    Impl& p = *m_impl;
    std::lock_guard<std::mutex> guard(p.lock);
    if (!p.active.load())
        return false;
    BlockRecord* r = p.handedOut.Remove(block);
    if (!r)
        return false;
    p.currentWithBookkeeping -= r->size + kBookkeepingBytes;
    p.current -= r->size;
    p.PushFront(ClassOf(r->size).Index(), r);
    p.used -= r->size;
    p.cached += r->size;
    if (p.cached + p.used >= p.purgeLimit)
        p.PurgeLocked();
    return true;
}

void rxMemoryPool::Purge()
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->PurgeLocked();
}

std::uint64_t rxMemoryPool::GetReservedBytes() const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->used + m_impl->cached;
}

std::uint64_t rxMemoryPool::GetUsedBytes() const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->used;
}

std::uint64_t rxMemoryPool::GetCachedBytes() const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->cached;
}

std::uint64_t rxMemoryPool::GetCurrentBytes() const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->currentWithBookkeeping;
}

std::uint64_t rxMemoryPool::GetPeakBytes() const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->peak;
}
