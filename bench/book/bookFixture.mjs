// A large book for the benchmarks: front matter (cover, contents, exhibit sources, notes index),
// chapters of grids with captioned and annotated shots, featured shots, and one evidence note per
// shot. Plain data: the book as stored and the layout context without picture addresses.

const ANNOTATIONS = [
  { kind: 'rect', x: 0.55, y: 0.2, w: 0.3, h: 0.35, size: 4 },
  { kind: 'arrow', x1: 0.1, y1: 0.8, x2: 0.5, y2: 0.45, size: 4 },
  { kind: 'wave', x1: 0.1, y1: 0.9, x2: 0.9, y2: 0.9 },
  { kind: 'text', x: 0.1, y: 0.15, text: '嫌疑人', relSize: 0.06 },
];

/**
 * `shots` shots in chapters of `perChapter`; every tenth shot annotated, every fiftieth featured.
 * `grid` fixes the grids' rows and columns (automatic when absent).
 */
export function bigBook({ shots, perChapter = 100, grid } = {}) {
  const ids = Array.from({ length: shots }, (_, i) => i + 1);
  const chapters = [];
  for (let start = 0; start < shots; start += perChapter) {
    const n = chapters.length + 1;
    const own = ids.slice(start, start + perChapter);
    const featured = own.filter((id) => id % 50 === 0);
    chapters.push({
      id: `c${n}`,
      key: `cat:${n}`,
      blocks: [
        { id: `h${n}`, kind: 'heading', text: `第${n}组 监控画面`, level: 1 },
        { id: `t${n}`, kind: 'text', text: '以下截图按时间先后排列，标注为办案人员所加。'.repeat(3) },
        { id: `g${n}`, kind: 'grid', ...(grid ? { manualLayout: true, ...grid } : {}), shotRefs: own.filter((id) => !featured.includes(id)).map((shotId) => ({ shotId })) },
        ...(featured.length > 0 ? [{ id: `f${n}`, kind: 'feature', title: '重点图', breakBefore: false, refs: featured.map((shotId) => ({ shotId, featured: true })) }] : []),
      ],
    });
  }
  const book = {
    v: 2,
    options: { frontNumbering: 'roman' },
    page: { header: { text: '测试案件 · 证据册' } },
    sections: [
      { id: 'front', key: 'front', blocks: [
        { id: 'cover', kind: 'cover', title: '证据材料', subtitle: '测试案件', date: '2025-03-05' },
        { id: 'toc', kind: 'toc' },
        { id: 'src', kind: 'source', title: '检材清单' },
        { id: 'notes', kind: 'notesIndex', title: '备注索引' },
      ] },
      ...chapters,
    ],
  };
  const name = (id) => `监控-${String(Math.ceil(id / 100)).padStart(2, '0')}@00-${String(Math.floor(id / 60) % 60).padStart(2, '0')}-${String(id % 60).padStart(2, '0')}`;
  const context = {
    captions: Object.fromEntries(ids.filter((id) => id % 3 === 0).map((id) => [id, '车辆自画面左侧驶入，停于门口'])),
    names: Object.fromEntries(ids.map((id) => [id, name(id)])),
    notes: ids.map((id) => ({ shotId: id, shotName: name(id), kind: 'note', purpose: 'evidence', body: `第${id}张截图显示嫌疑人出现在门口，时间与报案记录一致。` })),
    focus: Object.fromEntries(ids.filter((id) => id % 50 === 0).map((id) => [id, { purpose: '证明嫌疑人当晚在场', note: '画面右侧' }])),
    annotations: Object.fromEntries(ids.filter((id) => id % 10 === 0).map((id) => [id, ANNOTATIONS])),
    videos: Array.from({ length: Math.ceil(shots / 100) }, (_, i) => ({
      name: `监控-${String(i + 1).padStart(2, '0')}`,
      files: [{ name: `监控-${String(i + 1).padStart(2, '0')}.mp4`, sizeBytes: 1_300_000_000 + i, durationSec: 3723, hash: 'a1'.repeat(32), trust: [{ name: 'ts', value: '时间戳签名' }] }],
    })),
    images2: [],
    language: 'zh-CN',
    dateFormat: 'YYYY-MM-DD',
  };
  return { book, context, ids };
}
