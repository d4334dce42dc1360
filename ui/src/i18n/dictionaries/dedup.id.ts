// Indonesian texts of the duplicates tab.
const dedup: Record<string, string> = {
  'dedup.title': 'Deduplikasi tangkapan layar: {name}',
  'dedup.analyze.start': 'Mulai analisis',
  'dedup.analyze.running': 'Menganalisis…',
  'dedup.analyze.progress': 'Menganalisis… {done} / {total}',
  'dedup.analyze.cancel': 'Hentikan analisis',
  'dedup.analyze.failed': 'Analisis gagal: {detail}',
  'dedup.aborting': 'Menghentikan…',
  'dedup.analyzed': 'Gambar dibandingkan: {count}',
  'dedup.no.dir.hint':
    'Materi ini belum memiliki folder tangkapan layar. Atur foldernya di Materi & bab, lalu ambil tangkapan layar.',
  'dedup.notice.no.dir': 'Tidak ada folder tangkapan layar untuk dianalisis.',
  'dedup.notice.empty.dir': 'Folder tangkapan layar belum berisi gambar.',
  'dedup.similarity': 'Kemiripan',
  'dedup.more.results': 'Lebih banyak hasil',
  'dedup.more.precise': 'Lebih tepat',
  'dedup.similarity.tip':
    'Gambar yang sidik jarinya cocok setidaknya sebesar ini dikelompokkan; nilai lebih rendah menemukan lebih banyak, lebih tinggi hanya yang nyaris identik.',
  'dedup.size': 'Ukuran kartu',
  'dedup.size.small': 'Kecil',
  'dedup.size.large': 'Besar',
  'dedup.size.tip': 'Lebar kartu gambar',
  'dedup.total': 'Gambar: {count}',
  'dedup.groups.suspect': 'Kelompok yang dicurigai: {count}',
  'dedup.involved': 'Gambar yang terlibat: {count}',
  'dedup.exact': 'Duplikat persis: {count}',
  'dedup.mark.hint': 'Tandai ✓ untuk menyimpan atau ✗ untuk membuang, lalu hapus per kelompok.',
  'dedup.empty': 'Tidak ada tangkapan layar yang mencapai ambang kemiripan ({threshold}%)',
  'dedup.group': 'Kelompok {index}',
  'dedup.group.count': '{count} gambar',
  'dedup.keep.others': 'Hapus {count} yang ditandai ✗',
  'dedup.discard.marked.tip': 'Menghapus gambar bertanda ✗ dalam kelompok ini, beserta data tangkapan layarnya',
  'dedup.delete.others': 'Simpan {count} yang ditandai ✓, hapus sisanya',
  'dedup.keep.marked.tip':
    'Menghapus setiap gambar dalam kelompok ini yang tidak bertanda ✓, beserta data tangkapan layarnya',
  'dedup.mark.keep.tip': 'Simpan gambar ini',
  'dedup.mark.discard.tip': 'Buang gambar ini',
  'dedup.card.similarity': 'Kemiripan {percent}%',
  'dedup.card.exact.suffix': ' · Duplikat persis',
  'dedup.delete.done': '{count} gambar dihapus',
  'dedup.delete.confirm.title': 'Hapus tangkapan layar duplikat?',
  'dedup.delete.confirm.message':
    '{count} gambar ini beserta data tangkapan layarnya (kategori, keterangan, catatan, anotasi) akan dihapus. Tindakan ini tidak dapat dibatalkan.',
  'dedup.delete.confirm.more': '…dan {count} lainnya',
  'dedup.delete.confirm.ok': 'Hapus',
};

export default dedup;
