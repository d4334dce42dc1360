// A lazy page slot: a placeholder of the page's display size that shows its page only while it
// is within 400 pixels of the visible area; once shown it preloads the page's pictures. Eager
// slots, and every slot where the page offers no visibility observer, show at once.
import { useEffect, useRef, useState, type ReactNode } from 'react';
import styles from './pageView.module.css';

export interface PageSlotProps {
  index: number;
  width: number;
  height: number;
  eager?: boolean;
  imageUrls?: readonly string[];
  onVisible?: (index: number) => void;
  children: ReactNode;
}

const hasObserver = () => typeof IntersectionObserver === 'function';

export function PageSlot({ index, width, height, eager = false, imageUrls = [], onVisible, children }: PageSlotProps) {
  const ref = useRef<HTMLDivElement>(null);
  const [near, setNear] = useState(eager || !hasObserver());
  const preloaded = useRef(false);

  useEffect(() => {
    const element = ref.current;
    if (!element || !hasObserver()) return;
    const observer = new IntersectionObserver(
      (entries) => {
        const visible = entries.some((e) => e.isIntersecting);
        setNear(eager || visible);
        if (visible) onVisible?.(index);
      },
      { rootMargin: '400px 0px 400px 0px' },
    );
    observer.observe(element);
    return () => observer.disconnect();
  }, [eager, index, onVisible]);

  useEffect(() => {
    if (!near || preloaded.current) return;
    preloaded.current = true;
    for (const url of imageUrls) new Image().src = url;
  }, [near, imageUrls]);

  return (
    <div ref={ref} className={`doc-page-slot ${styles.slot}`} data-page-index={index} style={{ width, height }}>
      {near ? children : null}
    </div>
  );
}
