// Indonesian texts of the first run: the agreement gate, first-time setup and the agreement viewer.
const texts: Record<string, string> = {
  'firstrun.title': 'Selamat datang di {app}',
  'firstrun.subtitle': 'Harap baca dan setujui perjanjian di bawah ini sebelum memulai',
  'firstrun.exit': 'Keluar',
  'firstrun.diag.consent':
    'Bagikan diagnostik jika aplikasi gagal dimulai (opsional — hanya kode kesalahan dan detail lingkungan, tanpa data perkara)',
  'firstrun.agree': 'Saya telah membaca dan menyetujui Ketentuan Layanan dan Kebijakan Privasi',
  'firstrun.start': 'Mulai',
  'setup.title': 'Penyiapan awal',
  'setup.sub': 'Dua pilihan, keduanya dapat diubah nanti di Pengaturan.',
  'setup.language': 'Bahasa antarmuka',
  'setup.docLang': 'Bahasa dokumen (nomor halaman, judul bagian dalam ekspor)',
  'setup.caseRoot': 'Lokasi pustaka perkara',
  'setup.caseRoot.hint': 'Setiap perkara adalah folder di sini. Biarkan kosong untuk memakai folder bawaan.',
  'setup.browse': 'Pilih…',
  'setup.start': 'Mulai',
  'settings.language.system': 'Ikuti sistem',
  'app.agreement.licenses': 'Lisensi',
  'agreement.footer': 'Versi {version} · Setiap pembaruan akan diumumkan di aplikasi',
};

export default texts;
